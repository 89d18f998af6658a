#include "app/shot_command.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/preview_scene.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "engine/platform/sdl/png_file.h"

namespace quiver::app {
namespace {

struct ShotOptions {
    std::string scene = "GamePlay";
    long frames = 1;
    std::string out = "shot.png";
    std::string size = "1080x1920";
};

bool ParseSize(const std::string& text, int& width, int& height) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 &&
           height > 0 && width <= 8192 && height <= 8192;
}

int RunShot(const ShotOptions& options) {
    int width = 0;
    int height = 0;
    if (!ParseSize(options.size, width, height)) {
        std::fprintf(stderr, "quiver shot: --size wants WIDTHxHEIGHT, such as 1080x1920\n");
        return 2;
    }
    try {
        engine::Input::SetScreenSize(width, height);
        engine::Engine engine(PreviewScene);
        engine.LoadNow(options.scene);
        for (long i = 0; i < options.frames; ++i) {
            engine.Tick();
        }
        engine::OffscreenRenderer renderer(width, height);
        renderer.Render(engine.scene());
        std::vector<std::uint8_t> pixels;
        renderer.ReadPixels(pixels);
        if (!engine::WritePng(options.out, width, height, pixels)) {
            std::fprintf(stderr, "quiver shot: cannot write %s\n", options.out.c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver shot: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

void AddShotCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ShotOptions>();
    CLI::App* command = app.add_subcommand("shot", "render a scene offscreen to a PNG file");
    command->add_option("--scene", options->scene, "scene to load");
    command->add_option("--frames", options->frames, "ticks to run before the picture")
        ->check(CLI::NonNegativeNumber);
    command->add_option("--out", options->out, "PNG file to write");
    command->add_option("--size", options->size, "picture size in pixels, WIDTHxHEIGHT");
    command->callback([options, &exitCode] { exitCode = RunShot(*options); });
}

}  // namespace quiver::app
