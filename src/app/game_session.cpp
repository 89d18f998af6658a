/*
 * Brings up the process-wide services around one engine and takes them down again. The constructor
 * resolves the folders, registers types, seeds the generator, then opens the settings and
 * services; the first scene is loaded by a separate call. Since this state is global, sessions
 * have to follow one another, not overlap.
 */
#include "app/game_session.h"

#include <chrono>

#include "app/assets_dir.h"
#include "app/data_dir.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/engine_types.h"
#include "engine/services/services.h"
#include "game/game_types.h"
#include "game/progression/analytics_consent.h"

namespace quiver::app {
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Members initialise in the header's order, where dataDirProblem_ comes before dataDir_, whose
// initialiser writes to it.
GameSession::GameSession(const SessionOptions& options)
    : options_(options),
      assetsDir_(ResolveAssetsDir(options.assetsDir)),
      dataDir_(ResolveDataDir(options.dataDir, &dataDirProblem_)),
      library_(assetsDir_ / "scenes"),
      engine_(library_.Source()) {
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Random::Seed(options_.seedGiven ? options_.seed : ClockSeed());
    engine::Input::SetScreenSize(options_.screenWidth, options_.screenHeight);
    engine::Input::SetSafeInsets(options_.safeInsets);
    engine::Log::SetErrorSink(&stderrSink_);
    if (options_.verbose) {
        engine::Log::AddSink(&stderrSink_);
    }
    engine::Prefs::Open(dataDir_ / "prefs.sqlite3");
    engine::Services::Start(dataDir_, engine::ServiceSettings::FromEnvironment());
    game::AnalyticsConsent::StartSocialSdk(options_.noAnalytics);
}

// Undoes the set-up in reverse. The log must let go of stderrSink_ here, as it holds a pointer to
// a member about to be destroyed.
GameSession::~GameSession() {
    engine::Services::Stop();
    engine::Prefs::Close();
    if (options_.verbose) {
        engine::Log::RemoveSink(&stderrSink_);
    }
    engine::Log::SetErrorSink(nullptr);
}

void GameSession::LoadFirstScene() {
    engine_.LoadNow(options_.scene);
}

}  // namespace quiver::app
