#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/session_options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/scene_library.h"

namespace quiver::app {

/// A seed from the wall clock, for a run not given one.
std::uint64_t ClockSeed();

/// The set-up every way of running the game shares: component types registered, the random
/// generator seeded, screen size set, data and assets folders resolved and an engine that
/// loads scenes by name from the assets; stored settings and the event sinks open on the data
/// folder for the session's life.
class GameSession {
  public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads and begins the chosen scene; throws SceneError (or another std::exception).
    void LoadFirstScene();

    engine::Engine& engine() { return engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    /// Why the data folder could not be made; empty when it is there.
    const std::string& dataDirProblem() const { return dataDirProblem_; }

  private:
    SessionOptions options_;
    std::filesystem::path assetsDir_;
    std::string dataDirProblem_;
    std::filesystem::path dataDir_;
    engine::StderrLogSink stderrSink_;
    engine::SceneLibrary library_;
    engine::Engine engine_;
};

}  // namespace quiver::app
