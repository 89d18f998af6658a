#include "game/common/panel_text.h"

#include <iterator>

#include "engine/ui/text.h"
#include "game/progression/analytics_handler_qorvin.h"

namespace quiver::game {

void SetLabel(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

PageName ReportLevelPage(std::string_view prefix, int level) {
    PageName page;
    fmt::format_to(std::back_inserter(page), "{}{}", prefix, level);
    if (AnalyticsHandler_Qorvin* analytics = AnalyticsHandler_Qorvin::Instance.Get()) {
        analytics->SetReachedPage(std::string_view(page.data(), page.size()));
    }
    return page;
}

}  // namespace quiver::game
