/*
 * Combines a switch for this run with the stored setting, and starts the social SDK only if
 * neither forbids it.
 */
#include "game/progression/analytics_consent.h"

#include "engine/core/log.h"
#include "engine/data/prefs.h"
#include "engine/services/social_sdk.h"
#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

QUIVER_SHARED_FIELD(bool, switchedOff, false);

}  // namespace

void AnalyticsConsent::StartSocialSdk(bool switchedOffForRun) {
    // Must be stored before Allowed is asked, which reads it.
    switchedOff = switchedOffForRun;
    if (!Allowed()) {
        engine::Log::Write("analytics off: no app or design events are sent");
        return;
    }
    if (!engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::Init([] { engine::SocialSdk::ActivateApp(); });
    }
}

bool AnalyticsConsent::Allowed() {
    // Only a stored 1 opts out; a missing setting reads as 0 and allows reporting.
    return !switchedOff && engine::Prefs::GetInt(kOptOutKey, 0) != 1;
}

}  // namespace quiver::game
