#pragma once

namespace quiver::game {

/// Whether this run may report to the social-network and analytics SDKs. The player switches
/// reporting off with the stored setting "QuiverAnalyticsOff" = 1, or for one run on the
/// command line.
class AnalyticsConsent {
  public:
    static constexpr const char* kOptOutKey = "QuiverAnalyticsOff";

    /// Once per run, when the game starts: starts the social-network SDK (and reports the app
    /// as activated) unless reporting is off, so the first level start is already recorded.
    static void StartSocialSdk(bool switchedOffForRun);
    /// Neither switched off for this run nor by the stored setting.
    static bool Allowed();
};

}  // namespace quiver::game
