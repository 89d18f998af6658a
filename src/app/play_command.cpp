#include "app/play_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/chrono.h>

#include "app/assets_dir.h"
#include "app/back_key.h"
#include "app/data_dir.h"
#include "app/game_session.h"
#include "app/play_recording.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/headless/trace_writer.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::app {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kLevelScene = "GamePlay";

struct PlayOptions {
    SessionOptions session;
    bool sceneGiven = false;
    engine::WindowOptions window;
    bool quitAfterFirstFrame = false;
    std::string record;
    std::string trace;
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

/// The name of the last session's recording in the data folder.
constexpr const char* kLastSession = "last-session.replay";

/// Error lines still reach standard error; that one was logged marks the session as faulty.
class FaultWatch : public engine::LogSink {
  public:
    FaultWatch() { engine::Log::SetErrorSink(this); }
    ~FaultWatch() override { engine::Log::SetErrorSink(nullptr); }
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    void Write(std::string_view line) override {
        seen_ = true;
        stderr_.Write(line);
    }
    bool seen() const { return seen_; }

  private:
    engine::StderrLogSink stderr_;
    bool seen_ = false;
};

/// Keeps a copy of the recording beside the event log, named after the time, and says where.
void KeepForReport(const std::filesystem::path& recording, const std::filesystem::path& dataDir) {
    const std::string name =
        fmt::format("fault-{:%Y%m%dT%H%M%SZ}.replay", fmt::gmtime(std::time(nullptr)));
    std::error_code error;
    std::filesystem::copy_file(recording, dataDir / name,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "quiver play: could not keep the session's recording: %s\n",
                     error.message().c_str());
        return;
    }
    std::fprintf(stderr,
                 "quiver play: the session so far is kept in %s; quiver sim --replay plays it\n",
                 (dataDir / name).c_str());
}

/// What play writes besides the window: the recording and the trace, when asked for.
struct PlayOutputs {
    std::optional<PlayRecording> recording;
    std::ofstream traceFile;
    std::optional<engine::TraceWriter> trace;
};

/// What the start-up makes besides the window: the session, the watch on its errors, the text's
/// glyph sheet read from the data folder, and the first scene loaded in the session's engine.
struct PlayStart {
    std::optional<GameSession> session;
    std::optional<FaultWatch> faults;
    std::optional<engine::GlyphSheet> glyphs;  // the text's, as kept in the data folder
};

void MakeSessionAndLoad(const PlayOptions& options, PlayOutputs& outputs, PlayStart& start) {
    start.session.emplace(options.session);
    start.faults.emplace();
    start.glyphs = engine::GlRenderer::ReadKeptGlyphSheet(start.session->dataDir());
    if (outputs.traceFile.is_open()) {
        outputs.trace.emplace(outputs.traceFile);  // before the first load, as sim's
    }
    start.session->LoadFirstScene();
}

/// Opens the window while another thread makes the session, reads the glyph sheet and loads the
/// first scene: most of the start-up is the GL driver's, and the two share nothing until the
/// loop runs. With a trace the loading stays on this thread, whose ticks own the memory trace
/// lines are built in.
/// Returns the window (null when it could not be opened) once both are done; a failed load
/// leaves its message in `loadError`, a failed window in `windowError`.
std::unique_ptr<engine::SdlWindow> OpenWindowWhileLoading(const PlayOptions& options,
                                                          PlayOutputs& outputs, PlayStart& start,
                                                          std::string& loadError,
                                                          std::string& windowError) {
    const auto load = [&options, &outputs, &start, &loadError] {
        try {
            MakeSessionAndLoad(options, outputs, start);
        } catch (const std::exception& error) {
            loadError = error.what();
        }
    };
    std::future<void> loading;
    if (options.trace.empty()) {
        try {
            loading = std::async(std::launch::async, load);
        } catch (const std::system_error&) {
            load();  // no thread to be had: loaded first, here
        }
    } else {
        load();
    }
    std::unique_ptr<engine::SdlWindow> window;
    try {
        window = std::make_unique<engine::SdlWindow>(options.window);
    } catch (const std::exception& error) {
        windowError = error.what();
    }
    if (loading.valid()) {
        loading.get();
    }
    return window;
}

/// Shows frames until the first is on screen, then opens the sound device; false once the run
/// should end.
bool ShowFirstFrame(engine::SdlGameLoop& loop, const engine::SdlGameLoop::BackAction& back,
                    const PlayOptions& options) {
    bool running = true;
    while (running && !loop.FirstFrameShown()) {
        running = loop.Step(back);
    }
    if (options.quitAfterFirstFrame) {
        PrintClock("first frame at");
        return false;
    }
    engine::OpenSdlAudioDevice();  // the menu is up: what its scene started sounds now
    return running;
}

int RunSession(const PlayOptions& options, PlayOutputs& outputs, PlayStart& start) {
    std::string loadError;
    std::string windowError;
    std::unique_ptr<engine::SdlWindow> window =
        OpenWindowWhileLoading(options, outputs, start, loadError, windowError);
    if (!loadError.empty()) {
        std::fprintf(stderr, "quiver play: %s\n", loadError.c_str());
        return 2;
    }
    if (window == nullptr) {
        std::fprintf(stderr, "quiver play: %s\n", windowError.c_str());
        return 1;
    }
    GameSession& session = *start.session;
    const auto back = [&outputs, goBack = BackKey(options.session)] {
        if (outputs.recording) {
            outputs.recording->BackPressed();
        }
        return goBack();
    };
    try {
        engine::SdlGameLoop loop(session.engine(), std::move(window), session.dataDir(),
                                 std::move(start.glyphs));
        if (outputs.trace) {
            outputs.trace->NoteLoads(session.engine());
            loop.SetAfterTick([&outputs, &session] {
                outputs.trace->NoteLoads(session.engine());
                outputs.trace->WriteTick(session.engine());
            });
        }
        if (outputs.recording) {
            outputs.recording->Listen();
        }
        if (ShowFirstFrame(loop, back, options)) {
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
    PlayOutputs outputs;
    // Every session is recorded, by default beside the event log, so that a fault met on the
    // way can be played again. A replay needs the seed, so one is chosen here.
    if (!options.session.seedGiven) {
        options.session.seed = ClockSeed();
        options.session.seedGiven = true;
    }
    const std::filesystem::path recordFile =
        options.record.empty() ? ResolveDataDir(options.session.dataDir) / kLastSession
                               : std::filesystem::path(options.record);
    try {
        outputs.recording.emplace(recordFile, options.session);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver play: %s\n", error.what());
        return 2;
    }
    if (!options.trace.empty()) {
        outputs.traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!outputs.traceFile) {
            std::fprintf(stderr, "quiver play: cannot write the trace %s\n", options.trace.c_str());
            return 2;
        }
    }
    // Only the windowed game is heard. The backend is in before the first scene, so its music
    // waits for the device, which opens once the first frame is on screen; without a sound
    // device it says why in the log and play goes on silent.
    engine::InstallWaitingSdlAudioBackend();
    PlayStart start;
    int status = RunSession(options, outputs, start);
    engine::AudioDevice::Reset();
    if (outputs.recording && !outputs.recording->Finish()) {
        std::fprintf(stderr, "quiver play: the recording %s is incomplete on disk\n",
                     recordFile.c_str());
        status = status == 0 ? 1 : status;
    }
    if (start.session && (status != 0 || (start.faults && start.faults->seen()))) {
        KeepForReport(recordFile, start.session->dataDir());
    }
    outputs.trace.reset();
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
    command->add_option("--record", options->record,
                        "write what the player does to FILE, for quiver sim --replay FILE");
    command->add_option("--trace", options->trace, "trace file of JSON lines, as sim writes");
    command->callback([options, &exitCode, command] {
        options->sceneGiven = command->count("--scene") > 0;
        exitCode = RunPlay(*options);
    });
}

int RunDefaultPlay() {
    return RunPlay(PlayOptions{});
}

}  // namespace quiver::app
