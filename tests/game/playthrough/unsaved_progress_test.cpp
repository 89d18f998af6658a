/*
 * Wins level 1 while writes to the settings file are refused, then checks three places against
 * each other: the running game's level number, the value in the file, and the notice in the trace.
 * The game must move on to level 2 while the file stays at 1. After room is made, another load of
 * the scene must bring the file up to date. The order matters, since each stage starts from the
 * unsaved state that the one before left.
 */
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/autoplay/auto_player.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"
#include "engine/platform/headless/trace_writer.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"
#include "support/faulty_disk.h"

namespace quiver::game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kNotice =
    R"("savenotice":"Progress could not be saved: the storage is full")";

// What the file holds for `key`, read past the game's store; -1 when absent.
std::int64_t StoredInFile(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::int64_t value = -1;
    // Read-only, so looking never creates the file or changes it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        // SQLITE_STATIC makes no copy of the key, which must therefore stay valid until the
        // statement is finalized.
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Runs after a failed open too, because SQLite usually hands back a handle that still has to
    // be closed.
    sqlite3_close(db);
    return value;
}

struct FullDiskCase {
    const char* name;
    // The loop counts ticks from 1, so 0 never matches there and is handled before play.
    std::int64_t fillAtTick;  // 0: full before the store opens
};

class UnsavedProgressTest : public ::testing::TestWithParam<FullDiskCase> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quiver-unsaved-XXXXXX").string();
        // mkdtemp writes the unique name over the XXXXXX in place, hence the writable string that
        // is then kept as the path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// A won level on a disk that is full, or fills during play: the run goes on with the new level,
// the player is told once, and the next level start saves it once there is room.
TEST_P(UnsavedProgressTest, AWonLevelIsKeptToldAndSavedOnceThereIsRoom) {
    FreshProgram program(1);
    testing::FaultyDisk disk;
    const fs::path file = dir_ / "prefs.sqlite3";
    engine::Prefs::Open(file);
    // Written while there is still room, so the file holds a known 1 that later checks can tell
    // from an absent key (-1).
    ASSERT_TRUE(engine::Prefs::SetInt("ShootLevel", 1));
    if (GetParam().fillAtTick == 0) {
        // The store is closed and opened again so that it meets the full disk from its very first
        // access.
        engine::Prefs::Close();
        disk.Fill();
        engine::Prefs::Open(file);
    }

    engine::Engine engine(program.library.Source());
    std::ostringstream traced;
    std::optional<engine::TraceWriter> trace(std::in_place, traced);
    engine.LoadNow("GamePlay");
    app::AutoPlayer player;
    bool won = false;
    // Gives the player at most 9000 ticks to win; a run that never shows the complete page fails
    // at the ASSERT below.
    for (std::int64_t tick = 1; tick <= 60 * 150 && !won; ++tick) {
        if (tick == GetParam().fillAtTick) {
            disk.Fill();
        }
        player.Act(engine::Time::FrameCount() + 1);
        engine.Tick();
        trace->NoteLoads(engine);
        trace->WriteTick(engine);
        won = GameManager::instance->complete->ActiveInScene();
    }
    ASSERT_TRUE(won);
    engine.Tick();  // the notice shows in the tick after the write
    trace->WriteTick(engine);
    // Ends the writer before its stream is read.
    trace.reset();

    EXPECT_EQ(GameManager::levelno(), 2);
    // The game is at level 2 but the file still says 1, which shows that the write was refused and
    // the new value lives in memory only.
    EXPECT_EQ(StoredInFile(file, "ShootLevel"), 1);
    EXPECT_EQ(engine::Prefs::UnsavedFault(), engine::PrefsFault::kFull);
    // Guards against a pass in which the disk never actually turned a write away.
    EXPECT_GT(disk.refusedWrites(), 0);
    const std::string shown = traced.str();
    ASSERT_THAT(shown, HasSubstr(kNotice));
    EXPECT_EQ(shown.find(kNotice, shown.rfind(kNotice) + 1), std::string::npos);

    // Still full at the next start: nothing lost, nothing said again.
    engine.LoadNow("GamePlay");
    for (int tick = 0; tick < 10; ++tick) {
        engine.Tick();
    }
    EXPECT_EQ(GameManager::levelno(), 2);
    EXPECT_EQ(StoredInFile(file, "ShootLevel"), 1);

    disk.MakeRoom();
    std::ostringstream later;
    engine::TraceWriter laterTrace(later);
    // Nothing here sets the level again: loading the scene and running one tick has to write the
    // value left over from the win.
    engine.LoadNow("GamePlay");
    engine.Tick();
    laterTrace.WriteTick(engine);
    EXPECT_EQ(StoredInFile(file, "ShootLevel"), 2);
    EXPECT_EQ(engine::Prefs::UnsavedCount(), 0u);
    // This trace has a stream of its own, so the notice from the first run cannot show up in it.
    EXPECT_THAT(later.str(), Not(HasSubstr("savenotice")));
}

INSTANTIATE_TEST_SUITE_P(Disks, UnsavedProgressTest,
                         ::testing::Values(FullDiskCase{"FullAtStart", 0},
                                           FullDiskCase{"FillingMidLevel", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quiver::game
