#pragma once

namespace quiver::engine {

/// Installs the browser's sound device (Web Audio) as the audio backend. Browsers start sound
/// only after a gesture: until the first touch, click or key, sounds asked for are silent.
/// False, and a line in the log, when the browser has no Web Audio; play goes on silent.
bool InstallWebAudioBackend();
/// Stops and restarts every sound where it was, for a hidden page.
void PauseWebAudio();
void ResumeWebAudio();

}  // namespace quiver::engine
