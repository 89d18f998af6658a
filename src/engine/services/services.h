#pragma once

#include <filesystem>

#include "engine/services/service_settings.h"

namespace quiver::engine {

/// Wires both SDKs to their default sink, "events.jsonl" in the data directory.
class Services {
  public:
    /// Call once at start-up, after the data directory is known.
    static void Start(const std::filesystem::path& dataDir, const ServiceSettings& settings);
    /// Detaches the sinks, closes the file and puts both SDKs back to program start.
    static void Stop();
};

}  // namespace quiver::engine
