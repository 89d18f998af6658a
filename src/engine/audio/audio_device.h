#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace quiver::engine {

/// Holds the one installed audio backend; the headless backend until a platform installs its
/// own (the windowed game installs the SDL one).
class AudioDevice {
  public:
    /// The installed backend; never null.
    static AudioBackend& Backend();
    /// Replaces the backend (the headless one when null) and hands it the current master volume.
    /// Voices of the old backend end with it.
    static void Install(std::unique_ptr<AudioBackend> backend);
    /// Back to the headless backend. Call before shutting the platform down.
    static void Reset() { Install(nullptr); }
};

}  // namespace quiver::engine
