#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/auto_player.h"

namespace quiver::engine {
class Engine;
class TraceWriter;
}  // namespace quiver::engine

namespace quiver::app {

/// How one level went for the automatic player.
struct LevelOutcome {
    int level = 0;
    bool won = false;
    /// Attempts begun: one, plus one per retry.
    int attempts = 0;
    /// Ticks from the first to the one that showed the complete panel (or the last one run).
    std::int64_t ticks = 0;
    /// Kills of the last attempt.
    int kills = 0;
    int deaths = 0;
};

/// Plays the level scene loaded in an engine with an AutoPlayer: retries in place after each
/// death until the level is won, `attempts` attempts have died, or an attempt runs out of
/// time (the player is stuck).
class LevelRun {
  public:
    /// `trace`, when given, gets every tick as `quiver sim` writes it.
    LevelRun(engine::Engine& engine, int attempts, engine::TraceWriter* trace);

    LevelOutcome Play(int level);
    /// The input script the player sent, one event a line.
    const std::vector<std::string>& script() const { return player_.script(); }

    /// No attempt of a shipped level takes this long.
    static constexpr std::int64_t kAttemptTicks = 60 * 150;

  private:
    engine::Engine& engine_;
    int attempts_;
    engine::TraceWriter* trace_;
    AutoPlayer player_;
};

/// The outcome as the one line `quiver autoplay` prints for it.
std::string Describe(const LevelOutcome& outcome);

}  // namespace quiver::app
