/*
 * Plays one level: each turn of the loop lets the player queue input, ticks the engine, writes any
 * trace, then reads the play state. It stops on the complete panel, the last allowed death or an
 * attempt that takes too long.
 */
#include "app/autoplay/level_run.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/platform/headless/trace_writer.h"
#include "game/enemies/play_view.h"

namespace quiver::app {
LevelRun::LevelRun(engine::Engine& engine, int attempts, engine::TraceWriter* trace)
    : engine_(engine), attempts_(attempts), trace_(trace) {}

LevelOutcome LevelRun::Play(int level) {
    LevelOutcome outcome;
    outcome.level = level;
    outcome.attempts = 1;
    if (trace_ != nullptr) {
        trace_->NoteLoads(engine_);  // the scene loaded before the first tick
    }
    bool wasDead = false;
    std::int64_t attemptStart = 0;
    for (std::int64_t tick = 1;; ++tick) {
        // Events carry the number of the tick about to run, one past the frames already counted.
        player_.Act(engine::Time::FrameCount() + 1);
        engine_.Tick();
        if (trace_ != nullptr) {
            trace_->NoteLoads(engine_);
            trace_->WriteTick(engine_);
        }
        outcome.ticks = tick;
        outcome.kills = game::PlayView::Kills();
        if (game::PlayView::CompletePanelShowing()) {
            outcome.won = true;
            return outcome;
        }
        const bool dead = game::PlayView::ArcherDead();
        // The archer can stay dead over many ticks, so only changes count: dying adds a death,
        // coming back begins the next attempt.
        if (dead && !wasDead) {
            ++outcome.deaths;
            if (outcome.deaths >= attempts_) {
                return outcome;
            }
        } else if (!dead && wasDead) {
            ++outcome.attempts;
            attemptStart = tick;
            player_.SetCaution(outcome.attempts - 1);
        }
        wasDead = dead;
        // Counted from the tick that began the attempt, so a first attempt is given up on tick
        // 9,001.
        if (tick - attemptStart > kAttemptTicks) {
            return outcome;
        }
    }
}

std::string Describe(const LevelOutcome& outcome) {
    return fmt::format("level {}: {} ticks {} kills {} deaths {} attempts {}", outcome.level,
                       outcome.won ? "won" : "lost", outcome.ticks, outcome.kills, outcome.deaths,
                       outcome.attempts);
}

}  // namespace quiver::app
