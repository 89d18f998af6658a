/*
 * Registers the "shot" subcommand, which runs the game headless and saves one picture of the state
 * it reaches. Options are collected in a shared ShotOptions during parsing, then the command's
 * callback passes them to RunShot. The offscreen renderer is created only after the last tick, so
 * drawing problems surface once the simulation is done. Failures before drawing give kBadInput;
 * failures to render or write the file give 1.
 */
#include "app/shot_command.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/back_key.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/level_overview.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "engine/platform/sdl/png_file.h"

namespace quiver::app {
namespace {

constexpr std::string_view kCommand = "shot";

struct ShotOptions {
    SessionOptions session;
    std::int64_t frames = 1;
    std::string input;
    std::string out = "shot.png";
    bool overview = false;
    bool gles = false;
};

/// Runs the scene headless for the asked ticks, then draws that one frame.
int RunShot(const ShotOptions& options) {
    engine::InputScript script;
    if (!LoadInputScript(kCommand, options.input, script)) {
        return kBadInput;
    }
    GameSession session(options.session);
    if (!LoadFirstScene(kCommand, session)) {
        return kBadInput;
    }
    // The runner receives a pointer to `script`, which is therefore declared before it and
    // outlives it. Without --input it gets null.
    engine::HeadlessRunner runner(session.engine(), options.input.empty() ? nullptr : &script,
                                  nullptr, BackKey(options.session));
    runner.Run(options.frames);
    int width = options.session.screenWidth;
    int height = options.session.screenHeight;
    if (options.overview) {
        // Only the picture's height changes here: the session was already built with the --size
        // height. This must come before the renderer, which takes its dimensions when constructed.
        height = LevelOverview::Frame(*session.engine().scene(), width);
        if (height == 0) {
            Complain(kCommand, "the scene has no camera or no collider to make an overview of");
            return kBadInput;
        }
    }
    std::vector<std::uint8_t> pixels;
    // Creating the renderer, drawing and reading back can each throw, so one handler turns them
    // all into a message and status 1.
    try {
        engine::OffscreenRenderer renderer(width, height, options.gles, session.dataDir());
        renderer.Render(session.engine().scene());
        renderer.ReadPixels(pixels);
    } catch (const std::exception& error) {
        Complain(kCommand, error.what());
        return 1;
    }
    if (!engine::WritePng(options.out, width, height, pixels)) {
        Complain(kCommand, "cannot write " + options.out);
        return 1;
    }
    return 0;
}

// A side the GL drivers we meet all render offscreen; 8192 x 8192 RGBA is 256 MiB to read back.
constexpr int kMaxPictureSide = 8192;

bool ParsePictureSize(const std::string& text, SessionOptions& session) {
    int width = 0;
    int height = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "1080x1920" converts two items and passes, "1080x1920p"
    // converts three and "1080" only one, so both are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width <= 0 ||
        height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return false;
    }
    // Written only after every check, so refused text leaves the session's size untouched.
    session.screenWidth = width;
    session.screenHeight = height;
    return true;
}

}  // namespace

void AddShotCommand(CLI::App& app, int& exitCode) {
    // Shared because parsing happens after this function returns: the options bound below refer
    // into this object, and the callbacks that capture the pointer keep it alive.
    auto options = std::make_shared<ShotOptions>();
    CLI::App* command =
        app.add_subcommand("shot",
                           "Run the game headless for a number of frames, then save "
                           "the picture as a PNG");
    AddSessionOptions(*command, options->session);
    AddFramesOption(*command, options->frames, "ticks of 1/60 s to run before the picture");
    command->add_option("--input", options->input, "input script: FRAME down|move|up X Y a line");
    command->add_option("--out", options->out, "PNG file to write")->capture_default_str();
    // The picture is the screen the game lays its UI out on, so one size serves both.
    command->add_option_function<std::string>(
        "--size",
        [options](const std::string& text) {
            if (!ParsePictureSize(text, options->session)) {
                throw CLI::ValidationError(
                    "--size", fmt::format("expected WxH in pixels, each from 1 to {}, e.g. "
                                          "1080x1920",
                                          kMaxPictureSide));
            }
        },
        "picture size WxH in pixels (default: 1080x1920)");
    command->add_flag("--overview", options->overview,
                      "a top-down map of the whole level instead, as wide as --size says");
    command->add_flag("--gles", options->gles, "draw on an OpenGL ES 3.0 context, as on phones");
    // `exitCode` is captured by reference, so the caller's variable must still exist when the
    // command line is parsed.
    command->callback([options, &exitCode] { exitCode = RunShot(*options); });
}

}  // namespace quiver::app
