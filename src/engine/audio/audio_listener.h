#pragma once

namespace quiver::engine {

/// The global audio volume, applied over every source: 1 full, 0 silences all. It is not
/// stored; it lasts for the rest of the run, across scene loads.
class AudioListener {
  public:
    /// Clamped to 0..1; a value that is not a number silences.
    static void SetVolume(float volume);
    static float Volume();
    /// Back to program start: full volume.
    static void Reset();
};

}  // namespace quiver::engine
