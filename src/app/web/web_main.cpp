// The game in a browser page: the menu first, on the page's canvas, its settings in the
// browser's persistent storage. The page (index.html) and its tests reach the few functions
// marked EMSCRIPTEN_KEEPALIVE.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/back_key.h"
#include "app/game_session.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"
#include "engine/platform/web/web_audio_backend.h"
#include "engine/platform/web/web_game_loop.h"
#include "engine/platform/web/web_store_persistence.h"
#include "game/game_types.h"

namespace {

using namespace quiver;

constexpr const char* kShippedDir = "/shipped";

struct Page {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<engine::WebGameLoop> loop;
    std::function<bool()> back;
    std::optional<engine::InputScript> replay;
    std::string traceLine;
};

Page& ThePage() {
    static Page page;
    return page;
}

// clang-format off
EM_JS(void, quiver_page_failed, (const char* why), {
    if (Module.quiverFailed) {
        Module.quiverFailed(UTF8ToString(why));
    }
});
// clang-format on

/// Escape goes one step back, as the phone's back key does; a page has nothing to quit to.
int OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    if (std::strcmp(event->key, "Escape") != 0 || event->repeat) {
        return 0;
    }
    ThePage().back();
    return 1;
}

}  // namespace

extern "C" {

/// The trace line (the `quiver sim` format) of the tick just run.
EMSCRIPTEN_KEEPALIVE const char* quiver_trace_line() {
    Page& page = ThePage();
    if (!page.session) {
        return "";
    }
    std::ostringstream out;
    {
        engine::TraceWriter writer(out);
        writer.WriteTick(page.session->engine());
    }
    page.traceLine = out.str();
    if (!page.traceLine.empty() && page.traceLine.back() == '\n') {
        page.traceLine.pop_back();
    }
    return page.traceLine.c_str();
}

/// A stored integer setting, or `fallback`.
EMSCRIPTEN_KEEPALIVE int quiver_pref_int(const char* key, int fallback) {
    return engine::Prefs::GetInt(key, fallback);
}

/// Stores an integer setting, as `quiver prefs set` does; false when it was not kept.
EMSCRIPTEN_KEEPALIVE int quiver_set_pref_int(const char* key, int value) {
    return engine::Prefs::SetInt(key, value) ? 1 : 0;
}

/// Starts the stored level afresh, as `quiver sim --scene GamePlay --seed SEED` does, and plays
/// `script` (an input script) into it tick by tick. False, with the reason in the console,
/// when the script cannot be read.
EMSCRIPTEN_KEEPALIVE int quiver_replay(const char* script, double seed) {
    Page& page = ThePage();
    try {
        page.replay = engine::InputScript::Parse(script, "replay");
    } catch (const engine::InputScriptError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 0;
    }
    game::ResetSharedState();
    engine::Time::Reset();
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    page.session->engine().LoadNow("GamePlay");
    return 1;
}

}  // extern "C"

int main() {
    Page& page = ThePage();
    app::SessionOptions options;
    options.scene = "Menu";
    options.dataDir = engine::WebStorePersistence::kDataDir;
    try {
        page.session = std::make_unique<app::GameSession>(options);
        engine::WebStorePersistence::Install();
        // Before the first scene, so its music is on the device.
        engine::InstallWebAudioBackend();
        page.session->LoadFirstScene();
        page.loop = std::make_unique<engine::WebGameLoop>(page.session->engine(), kShippedDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quiver: %s\n", error.what());
        quiver_page_failed(error.what());
        return 1;
    }
    page.back = app::BackKey(options);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, &OnKeyDown);
    page.loop->SetBeforeTick([&page] {
        if (page.replay) {
            page.replay->QueueFrame(engine::Time::FrameCount() + 1, page.back);
        }
    });
    page.loop->Start();
    return 0;
}
