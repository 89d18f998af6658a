#pragma once

namespace quiver::engine {

/// Puts all of the engine's process-wide state back to its program-start values: the clock,
/// input and screen size, the random generator, the registered component types and sound clips,
/// the trace listener, stored settings, tween ids, the audio device and global volume, the
/// social and analytics SDK sinks and reachability. A new process starts there anyway; tests
/// call it (beside game::ResetSharedState) so that no test leaks state into the next. Call it
/// while no scene is loaded, and register types again afterwards.
void ResetProcessState();

}  // namespace quiver::engine
