/*
 * Owns the events file and lends it to both SDKs as a plain pointer, so the file must outlive
 * their use of it.
 */
#include "engine/services/services.h"

#include <memory>

#include "engine/services/analytics_sdk.h"
#include "engine/services/event_log_file.h"
#include "engine/services/social_sdk.h"

namespace quiver::engine {
namespace {

std::unique_ptr<EventLogFile>& EventsFile() {
    static std::unique_ptr<EventLogFile> file;
    return file;
}

}  // namespace

void Services::Start(const std::filesystem::path& dataDir, const ServiceSettings& settings) {
    // A repeated Start first detaches the SDKs from the old file, which is then destroyed before
    // its successor is created.
    Stop();
    EventsFile() = std::make_unique<EventLogFile>(dataDir / "events.jsonl");
    SocialSdk::SetSink(EventsFile().get());
    SocialSdk::SetAppId(settings.socialAppId);
    AnalyticsSdk::SetSink(EventsFile().get());
    AnalyticsSdk::SetGameKey(settings.analyticsGameKey);
}

void Services::Stop() {
    // The SDKs are reset before the file goes, so that SocialSdk is not left with a dangling sink.
    SocialSdk::Reset();
    AnalyticsSdk::Reset();
    EventsFile().reset();
}

}  // namespace quiver::engine
