/*
 * Funnels page and event reports into the social handler's LogEvent. The overloads taking a Page
 * look up its name and pass it to the text overloads, which do the sending. With no social handler
 * present a report is dropped, not kept for later.
 */
#include "game/progression/analytics_handler_qorvin.h"

#include "engine/core/field_codec.h"

#include "game/common/shared_field.h"
#include "game/progression/facebook_handler_qorvin.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(engine::Handle<AnalyticsHandler_Qorvin>, AnalyticsHandler_Qorvin::Instance);

void AnalyticsHandler_Qorvin::Awake() {
    // The last handler to wake is the one that ReportToInstance uses.
    Instance = this;
}

void AnalyticsHandler_Qorvin::ReportToInstance(std::string_view page) {
    if (AnalyticsHandler_Qorvin* analytics = Instance.Get()) {
        analytics->SetReachedPage(page);
    }
}

std::string_view AnalyticsHandler_Qorvin::NameOf(Page page) {
    // A negative value turns into a huge index, so the one range check below covers both ends and
    // yields "None". The names are found by position and must stay in the enum's order.
    const auto index = static_cast<std::size_t>(page);
    const auto& names = engine::EnumNames<Page>::kNames;
    return index < names.size() ? names[index] : std::string_view("None");
}

void AnalyticsHandler_Qorvin::SetReachedPage(Page page) {
    SetReachedPage(NameOf(page));
}

void AnalyticsHandler_Qorvin::SetReachedPage(std::string_view page) {
    if (FacebookHandler_Qorvin* social = FacebookHandler_Qorvin::Instance.Get()) {
        social->LogEvent(page);
    }
}

void AnalyticsHandler_Qorvin::SetReachedPage(Page page, std::int32_t levelNo) {
    SetReachedPage(NameOf(page), levelNo);
}

void AnalyticsHandler_Qorvin::SetReachedPage(std::string_view page, std::int32_t levelNo) {
    if (FacebookHandler_Qorvin* social = FacebookHandler_Qorvin::Instance.Get()) {
        social->LogEvent(page, levelNo);
    }
}

}  // namespace quiver::game
