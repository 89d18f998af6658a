#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/app_event_sink.h"
#include "engine/services/social_sdk.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/random_switch.h"
#include "support/game_fixture.h"

namespace quiver::testing {

/// Keeps every app event the social SDK sends.
class RecordingAppEvents : public engine::AppEventSink {
  public:
    struct Event {
        std::string name;
        float value;
        engine::EventParams params;
    };

    void LogActivation(std::string_view) override { ++activations; }
    void Log(std::string_view name, float value, const engine::EventParams& params) override {
        events.push_back({std::string(name), value, params});
    }
    void LogPurchase(float amount, std::string_view currency,
                     const engine::EventParams& params) override {
        purchases.push_back({std::string(currency), amount, params});
    }

    std::vector<Event> events;
    std::vector<Event> purchases;
    int activations = 0;
};

/// An engine with every game type registered, an empty in-memory store, the SDKs recording
/// into `appEvents`, and every shared field of the game back at program start.
class LevelFixture : public GameFixture {
  protected:
    LevelFixture() {
        engine::Prefs::OpenInMemory();
        ResetShared();
        engine::SocialSdk::SetSink(&appEvents);
    }
    ~LevelFixture() override { ResetShared(); }

    /// The game's shared fields and both SDKs as at program start.
    static void ResetShared() {
        game::ResetSharedState();
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
    }

    RecordingAppEvents appEvents;
    engine::CaptureLogSink log;
};

}  // namespace quiver::testing
