/*
 * Accepts every call without a device; Play returns kNoVoice, so callers must track playback
 * themselves.
 */
#include "engine/audio/headless_audio_backend.h"

namespace quiver::engine {

VoiceId HeadlessAudioBackend::Play(const std::shared_ptr<const AudioClip>&, bool, float) {
    return kNoVoice;
}

void HeadlessAudioBackend::Stop(VoiceId) {}

void HeadlessAudioBackend::SetMasterVolume(float) {}

void HeadlessAudioBackend::Vibrate() {}

}  // namespace quiver::engine
