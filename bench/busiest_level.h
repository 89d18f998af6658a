#pragma once

// The busiest shipped level as a fresh `quiver sim` process has it, and the automatic player's
// win of it recorded once as an input script, for the benches that replay it.
#include <cstdint>
#include <string>

#include "app/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "engine/data/prefs.h"
#include "engine/data/scene_library.h"
#include "fresh_program.h"
#include "game/level/game_manager.h"

namespace quiver::bench {

// Of the shipped levels, the one with the most enemies.
constexpr int kBusiestLevel = 39;

/// The level scene loaded as a fresh `quiver sim` process has it.
struct LevelSession {
    LevelSession() : library(std::string(QUIVER_ASSETS_DIR) + "/scenes"), engine(library.Source()) {
        engine.LoadNow("GamePlay");
    }
    ~LevelSession() { engine::Prefs::Close(); }

    static bool Prepared() {
        StartFreshProgram(1, 1080, 1920);
        game::GameManager::SetLevelno(kBusiestLevel);
        return true;
    }

    bool prepared = Prepared();
    engine::SceneLibrary library;
    engine::Engine engine;
};

struct Recording {
    std::string script;
    std::int64_t ticks = 0;
};

/// The automatic player's win of the level, once, as an input script.
inline const Recording& RecordBusiestLevel() {
    static const Recording recording = [] {
        LevelSession session;
        app::LevelRun run(session.engine, 3, nullptr);
        Recording made;
        made.ticks = run.Play(kBusiestLevel).ticks;
        for (const std::string& line : run.script()) {
            made.script += line + '\n';
        }
        return made;
    }();
    return recording;
}

}  // namespace quiver::bench
