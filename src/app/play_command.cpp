#include "app/play_command.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/preview_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl/sdl_game_loop.h"

namespace quiver::app {
namespace {

constexpr const char* kMenuScene = "Menu";

struct PlayOptions {
    std::string scene;
    std::string size = "540x960";
    bool fullscreen = false;
};

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}

/// Escape goes back to the menu from any other scene, and quits from the menu.
bool GoBack() {
    if (engine::SceneManager::ActiveSceneName() == kMenuScene) {
        return false;
    }
    engine::SceneManager::LoadScene(kMenuScene);
    return true;
}

int RunPlay(const PlayOptions& options) {
    engine::WindowOptions window;
    if (!ParseWindowSize(options.size, window.width, window.height)) {
        std::fprintf(stderr, "quiver play: --size wants WIDTHxHEIGHT, such as 540x960\n");
        return 2;
    }
    window.fullscreen = options.fullscreen;
    try {
        engine::Engine engine(PreviewScene);
        engine.LoadNow(options.scene.empty() ? "GamePlay" : options.scene);
        engine::SdlGameLoop loop(engine, window);
        loop.Run(GoBack);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver play: %s\n", error.what());
        return 1;
    }
    return 0;
}

void AddPlayOptions(CLI::App& command, PlayOptions& options) {
    command.add_option("--scene", options.scene, "first scene (default: Menu, else GamePlay)");
    command.add_option("--size", options.size, "window size in points, WIDTHxHEIGHT");
    command.add_flag("--fullscreen", options.fullscreen, "start in full screen (F11 toggles)");
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "the game in a window (the default)");
    AddPlayOptions(*command, *options);
    command->callback([options, &exitCode] { exitCode = RunPlay(*options); });
}

int RunDefaultPlay() {
    return RunPlay(PlayOptions{});
}

}  // namespace quiver::app
