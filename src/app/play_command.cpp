#include "app/play_command.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/assets_dir.h"
#include "app/back_key.h"
#include "app/game_session.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_game_loop.h"

namespace quiver::app {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kLevelScene = "GamePlay";

struct PlayOptions {
    SessionOptions session;
    bool sceneGiven = false;
    engine::WindowOptions window;
    bool quitAfterFirstFrame = false;
};

bool ParseWindowSize(const std::string& text, engine::WindowOptions& window) {
    int width = 0;
    int height = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384) {
        return false;
    }
    window.width = width;
    window.height = height;
    return true;
}

/// The wall clock in seconds, so a script that noted the time it started the process can tell
/// how long the process took to get here.
void PrintClock(const char* what) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s %.6f\n", what, std::chrono::duration<double>(now).count());
    std::fflush(stdout);
}

int RunSession(GameSession& session, const PlayOptions& options) {
    try {
        session.LoadFirstScene();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver play: %s\n", error.what());
        return 2;
    }
    const auto back = BackKey(options.session);
    try {
        engine::SdlGameLoop loop(session.engine(), options.window, session.dataDir());
        if (options.quitAfterFirstFrame) {
            while (loop.Step(back) && !loop.FirstFrameShown()) {
            }
            PrintClock("first frame at");
        } else {
            loop.Run(back);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver play: %s\n", error.what());
        return 1;
    }
    return 0;
}

int RunPlay(PlayOptions options) {
    const bool hasMenu = HasScene(options.session.assetsDir, kMenuScene);
    if (!options.sceneGiven) {
        options.session.scene = hasMenu ? kMenuScene : kLevelScene;
    }
    GameSession session(options.session);
    // Only the windowed game is heard; before the first scene, so its music starts on the device.
    // Without a sound device it says why in the log and play goes on silent.
    engine::InstallSdlAudioBackend();
    const int status = RunSession(session, options);
    engine::AudioDevice::Reset();
    return status;
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "The game in a window (the default)");
    AddSessionOptions(*command, options->session);
    command->get_option("--scene")->description("first scene (default: Menu, else GamePlay)");
    command->add_option_function<std::string>(
        "--size",
        [options](const std::string& text) {
            if (!ParseWindowSize(text, options->window)) {
                throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960");
            }
        },
        "window size WxH (default: 540x960)");
    command->add_flag("--fullscreen", options->window.fullscreen,
                      "start in full screen (F11 toggles)");
    command->add_flag("--gles", options->window.gles,
                      "draw on an OpenGL ES 3.0 context, as on phones");
    command->add_flag("--quit-after-first-frame", options->quitAfterFirstFrame,
                      "end once the first frame is on screen (to time the start-up)");
    command->callback([options, &exitCode, command] {
        options->sceneGiven = command->count("--scene") > 0;
        exitCode = RunPlay(*options);
    });
}

int RunDefaultPlay() {
    return RunPlay(PlayOptions{});
}

}  // namespace quiver::app
