#include "game/common/panel_text.h"

#include "engine/ui/text.h"
#include "game/progression/analytics_handler_qorvin.h"

namespace quiver::game {

void SetLabel(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

std::string ReportLevelPage(std::string_view prefix, int level) {
    std::string page = std::string(prefix) + std::to_string(level);
    if (AnalyticsHandler_Qorvin* analytics = AnalyticsHandler_Qorvin::Instance.Get()) {
        analytics->SetReachedPage(page);
    }
    return page;
}

}  // namespace quiver::game
