/*
 * Passes design events to the analytics SDK, asking AnalyticsConsent before starting it and again
 * before each event, so a change of consent takes effect from the next event.
 */
#include "game/progression/game_analytics_handler_qorvin.h"

#include "engine/services/analytics_sdk.h"
#include "game/common/shared_field.h"
#include "game/progression/analytics_consent.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(engine::Handle<GameAnalytics_Handler_Qorvin>,
                    GameAnalytics_Handler_Qorvin::Instance);

void GameAnalytics_Handler_Qorvin::Awake() {
    Instance = this;
}

void GameAnalytics_Handler_Qorvin::Start() {
    if (AnalyticsConsent::Allowed()) {
        engine::AnalyticsSdk::Initialize();
    }
}

void GameAnalytics_Handler_Qorvin::TrackCustomEvent(std::string_view page) {
    if (AnalyticsConsent::Allowed()) {
        engine::AnalyticsSdk::AddDesignEvent(page);
    }
}

void GameAnalytics_Handler_Qorvin::TrackCustomEvent(std::string_view page, std::int32_t levelNo) {
    if (AnalyticsConsent::Allowed()) {
        // The level travels as a float, which holds whole numbers exactly up to 16,777,216.
        engine::AnalyticsSdk::AddDesignEvent(page, static_cast<float>(levelNo));
    }
}

}  // namespace quiver::game
