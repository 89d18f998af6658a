/*
 * Runs the include-checking script on a source tree and judges it by its exit code and error
 * output. One test gives it the real repository, which must pass. The others write a tree holding
 * a single file with a single include, and expect exit code 0 or, for a forbidden include, 1 with
 * a message naming the file and line.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The build has to define QUIVER_SOURCE_DIR as the path of the repository root.
const fs::path kScript = fs::path(QUIVER_SOURCE_DIR) / "scripts" / "check-includes";

struct Check {
    int exitCode;
    std::string err;
};

// Runs the script through the shell and returns its exit code and stderr. std::system hands back
// only a status, so stderr goes through a temporary file that is read and then removed.
Check RunCheck(const fs::path& root) {
    // Beside the tests' other files, never in the tree being checked.
    const fs::path err =
        fs::temp_directory_path() / ("check-includes-" + std::to_string(getpid()) + ".err");
    // The single quotes keep a path with spaces together as one argument.
    const std::string command =
        "'" + kScript.string() + "' '" + root.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    fs::remove(err);
    // A shell ended by a signal gives -1, and one that cannot find the script gives 127. Neither
    // equals the 0 or 1 the tests expect, so a script that never ran cannot pass for a verdict.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(CheckIncludesTest, TheRepositoryPointsDownOnly) {
    const Check check = RunCheck(QUIVER_SOURCE_DIR);
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

// One include to judge. `file` is relative to the root of the tree, and `include` carries its own
// quotes or angle brackets because it is written straight after #include.
struct IncludeCase {
    const char* file;
    const char* include;
    bool allowed;
};

// Names each case in test listings by the file and what it includes.
void PrintTo(const IncludeCase& c, std::ostream* os) {
    std::string include = c.include;
    std::erase_if(include, [](char ch) { return ch == '"' || ch == '<' || ch == '>'; });
    *os << c.file << " includes " << include;
}

class CheckIncludesCaseTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(CheckIncludesCaseTest, JudgesOneInclude) {
    const IncludeCase& c = GetParam();
    // A tree of one file per case; cases run in parallel processes, so each has its own.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized names contain slashes, as in Floors/CheckIncludesCaseTest and
    // JudgesOneInclude/0; replacing them gives each case one flat folder.
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path root = fs::path(::testing::TempDir()) / "check_includes" / name;
    // Clears whatever an interrupted run left behind, so the tree holds this case's file alone.
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    // The include lands on the third line, which the ":3:" below relies on. The unnamed stream
    // closes at the end of this statement, so the file is complete before the script reads it.
    std::ofstream(root / c.file) << "#pragma once\n\n#include " << c.include << "\n";

    const Check check = RunCheck(root);
    EXPECT_EQ(check.exitCode, c.allowed ? 0 : 1) << check.err;
    if (!c.allowed) {
        EXPECT_NE(check.err.find(std::string(c.file) + ":3:"), std::string::npos) << check.err;
    }
    fs::remove_all(root);
}

// Several cases try a boundary from both sides: core may include math but math may not include
// core, and engine_types.cpp may include camera.h but camera.cpp may not include engine_types.h.
INSTANTIATE_TEST_SUITE_P(
    Floors, CheckIncludesCaseTest,
    ::testing::Values(
        IncludeCase{"src/engine/core/node.cpp", "\"engine/math/types.h\"", true},
        IncludeCase{"src/engine/math/vectors.h", "\"engine/core/node.h\"", false},
        IncludeCase{"src/engine/core/node.cpp", "\"engine/data/prefs.h\"", false},
        IncludeCase{"src/engine/ui/canvas.cpp", "\"engine/data/prefs.h\"", true},
        IncludeCase{"src/engine/ui/canvas.cpp", "\"engine/audio/audio_source.h\"", false},
        IncludeCase{"src/engine/services/web_request.h", "\"engine/render/camera.h\"", false},
        IncludeCase{"src/engine/render/camera.cpp", "\"engine/ui/canvas.h\"", true},
        IncludeCase{"src/engine/render/camera.cpp", "\"engine/engine_types.h\"", false},
        IncludeCase{"src/engine/engine_types.cpp", "\"engine/render/camera.h\"", true},
        IncludeCase{"src/engine/render/camera.cpp", "\"engine/platform/sdl/sdl_window.h\"", false},
        IncludeCase{"src/engine/platform/headless/trace_writer.cpp", "\"engine/render/camera.h\"",
                    true},
        IncludeCase{"src/engine/fx/tween.cpp", "\"game/level/player.h\"", false},
        IncludeCase{"src/engine/platform/headless/headless_runner.cpp", "\"app/main.h\"", false}));

// The same for the game and app folders. Some permissions cover little: autoplay may include
// game/enemies/play_view.h but not game/level/player.h.
INSTANTIATE_TEST_SUITE_P(
    GameFolders, CheckIncludesCaseTest,
    ::testing::Values(
        IncludeCase{"src/game/enemies/enemy.cpp", "\"game/common/angles.h\"", true},
        IncludeCase{"src/game/screens/fail.cpp", "\"game/level/game_manager.h\"", true},
        IncludeCase{"src/game/progression/ches_box.cpp", "\"game/screens/ui_manager.h\"", true},
        IncludeCase{"src/game/game_types.cpp", "\"game/progression/ches_box.h\"", true},
        IncludeCase{"src/game/level/game_manager.cpp", "\"game/screens/ui_manager.h\"", false},
        IncludeCase{"src/game/common/panel_text.cpp",
                    "\"game/progression/analytics_handler_qorvin.h\"", false},
        IncludeCase{"src/game/screens/m_menu.cpp", "\"game/progression/garage_manager.h\"", false},
        IncludeCase{"src/game/look/enemy_look.cpp", "\"game/game_types.h\"", false},
        IncludeCase{"src/game/powerups/magnet.cpp", "\"game/common/angles.h\"", false},
        IncludeCase{"src/game/level/player.cpp", "\"app/game_session.h\"", false},
        IncludeCase{"src/game/look/enemy_look.cpp", "\"engine/render/gl/gl_renderer.h\"", false},
        IncludeCase{"src/app/autoplay/auto_player.cpp", "\"game/enemies/play_view.h\"", true},
        IncludeCase{"src/app/autoplay/auto_player.cpp", "\"game/level/player.h\"", false},
        IncludeCase{"src/app/sim_command.cpp", "\"app/autoplay/level_run.h\"", true},
        IncludeCase{"src/app/autoplay/level_run.cpp", "\"app/headless_run.h\"", false}));

// SDL and GL headers are accepted in the sdl and gl folders and in the sdl tests, but refused in
// the other places tried, even elsewhere in render.
INSTANTIATE_TEST_SUITE_P(
    Backends, CheckIncludesCaseTest,
    ::testing::Values(
        IncludeCase{"src/engine/platform/sdl/sdl_window.cpp", "<SDL2/SDL.h>", true},
        IncludeCase{"src/engine/render/gl/gl_renderer.cpp", "<epoxy/gl.h>", true},
        IncludeCase{"src/engine/platform/sdl/sdl_game_loop.cpp",
                    "\"engine/render/gl/gl_renderer.h\"", true},
        IncludeCase{"tests/engine/platform/sdl/pointer_test.cpp", "<SDL2/SDL.h>", true},
        IncludeCase{"src/engine/render/camera.cpp", "<epoxy/gl.h>", false},
        IncludeCase{"src/engine/render/camera.cpp", "\"engine/render/gl/gl_renderer.h\"", false},
        IncludeCase{"src/engine/audio/audio_device.cpp", "<SDL_mixer.h>", false},
        IncludeCase{"src/game/level/player.cpp", "<SDL2/SDL.h>", false},
        IncludeCase{"bench/render_bench.cpp", "<GL/gl.h>", false},
        IncludeCase{"src/engine/render/mesh_renderer.cpp", "<EGL/egl.h>", false}));

}  // namespace
