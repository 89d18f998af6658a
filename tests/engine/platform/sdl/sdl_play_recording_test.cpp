#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/back_key.h"
#include "app/game_session.h"
#include "app/play_recording.h"
#include "engine/core/time.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "engine/process_state.h"
#include "game/game_types.h"
#include "support/input_script_lines.h"
#include "support/quiver_command.h"

namespace quiver::app {
namespace {

using quiver::testing::QuiverCommand;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

std::vector<std::string> TraceLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Only the window says when it first showed a frame.
        if (line.find("\"log\":\"first frame shown\"") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// Pushes the SDL mouse events a player's finger makes for `event` (script pixels, origin
/// bottom-left) on the offscreen window, where points and pixels agree.
void PushMouse(const engine::InputScript::Event& event) {
    SDL_Event sdl{};
    const int x = static_cast<int>(event.position.x);
    const int y = kHeight - 1 - static_cast<int>(event.position.y);
    if (event.action == engine::InputScript::Action::kMove) {
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.x = x;
        sdl.motion.y = y;
        sdl.motion.state = SDL_BUTTON_LMASK;
    } else {
        sdl.type = event.action == engine::InputScript::Action::kDown ? SDL_MOUSEBUTTONDOWN
                                                                      : SDL_MOUSEBUTTONUP;
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.x = x;
        sdl.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&sdl), 1);
}

// A session played through the window's own input path (synthetic SDL mouse events on the
// offscreen window, one tick a pass of a made-up clock) with --record and --trace as play
// wires them. quiver sim --replay plays the recording to the same trace and the same stored
// settings.
struct PlayedSession {
    const char* name;
    int coinsBefore;     // stored before the game opens the store; 0 stores nothing
    int levelOneFrom;    // the frame the level 1 demo starts on, after PLAY
    std::string before;  // taps in the menu before the level
    const char* storedAfter;
};

std::ostream& operator<<(std::ostream& out, const PlayedSession& session) {
    return out << session.name;
}

const PlayedSession kSessions[] = {
    // From the menu through level 1 won, on to level 2.
    {"MenuThroughAWonLevel", 0, 81, quiver::testing::Tap(80, "540 700"), "RovikGameCoins"},
    // The garage first: a bow bought by a tap on its icon, back to the menu, then level 1 won
    // and level 2 played.
    {"ABowBoughtThenTwoLevels", 5000, 331,
     quiver::testing::Tap(80, "540 130") + quiver::testing::Tap(200, "417 665") +
         quiver::testing::Tap(260, "540 110") + quiver::testing::Tap(330, "540 700"),
     "MArcheryLock\ttext\t11"},
};

class SdlPlayRecordingTest : public ::testing::TestWithParam<PlayedSession> {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        game::ResetSharedState();
    }
    void TearDown() override {
        engine::ResetProcessState();
        game::ResetSharedState();
    }

    QuiverCommand quiver_;
};

TEST_P(SdlPlayRecordingTest, ARecordedSessionReplaysToTheSameTraceAndStoredSettings) {
    const PlayedSession& session = GetParam();
    const int start = session.levelOneFrom;
    const int frames = start + 960;
    const std::string played = session.before +
                               quiver::testing::DemoFrom(QUIVER_ASSETS_DIR, start) +
                               quiver::testing::Tap(start + 900, "540 760");
    const engine::InputScript script = engine::InputScript::Parse(played, "played");
    const std::filesystem::path recordFile = quiver_.dir() / "session.replay";
    const std::filesystem::path playTrace = quiver_.dir() / "play.jsonl";

    SessionOptions options;
    options.scene = "Menu";
    options.seed = 11;
    options.seedGiven = true;
    options.dataDir = (quiver_.dir() / "played").string();
    options.assetsDir = QUIVER_ASSETS_DIR;
    options.noAnalytics = true;
    std::filesystem::create_directories(options.dataDir);
    if (session.coinsBefore > 0) {
        ASSERT_EQ(quiver_
                      .Run("prefs set RovikGameCoins " + std::to_string(session.coinsBefore) +
                           " --data-dir " + QuiverCommand::Quote(options.dataDir))
                      .exitCode,
                  0);
    }
    {
        PlayRecording recording(recordFile, options);
        GameSession game(options);
        std::ofstream traceOut(playTrace, std::ios::binary);
        engine::TraceWriter trace(traceOut);
        game.LoadFirstScene();
        std::unique_ptr<engine::SdlGameLoop> loop;
        try {
            loop = std::make_unique<engine::SdlGameLoop>(
                game.engine(),
                engine::WindowOptions{.width = kWidth, .height = kHeight, .offscreen = true});
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no window can be made here: " << error.what();
        }
        std::uint64_t now = 0;
        // One tick a pass, a frame drawn a second: the input path is the point, not the drawing.
        loop->UseClock([&now] { return now++; }, 60, 1);
        trace.NoteLoads(game.engine());
        loop->SetAfterTick([&] {
            trace.NoteLoads(game.engine());
            trace.WriteTick(game.engine());
        });
        recording.Listen();
        const auto back = BackKey(options);
        std::size_t next = 0;
        while (engine::Time::FrameCount() < frames) {
            const std::int64_t frame = engine::Time::FrameCount() + 1;
            for (; next < script.events().size() && script.events()[next].frame <= frame; ++next) {
                PushMouse(script.events()[next]);
            }
            ASSERT_TRUE(loop->Step(back));
        }
        ASSERT_TRUE(recording.Finish());
    }
    const std::string replayed = QuiverCommand::Quote(quiver_.dir() / "replayed");
    const auto replay =
        quiver_.Run("sim --replay " + QuiverCommand::Quote(recordFile) + " --data-dir " + replayed +
                    " --trace " + QuiverCommand::Quote(quiver_.dir() / "replay.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;

    const std::vector<std::string> expected = TraceLines(playTrace);
    const std::vector<std::string> actual = TraceLines(quiver_.dir() / "replay.jsonl");
    ASSERT_GT(expected.size(), static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "the replay first differs on line " << i + 1;
    }
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_NE(expected.back().find("\"level\":2"), std::string::npos) << "level 1 was won";
    const std::string stored =
        quiver_.Run("prefs list --data-dir " + QuiverCommand::Quote(options.dataDir)).out;
    EXPECT_NE(stored.find(session.storedAfter), std::string::npos) << stored;
    EXPECT_EQ(quiver_.Run("prefs list --data-dir " + replayed).out, stored);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SdlPlayRecordingTest, ::testing::ValuesIn(kSessions));

}  // namespace
}  // namespace quiver::app
