/*
 * Fills labels and builds numbered page names, handing each name to the connected listener if
 * there is one.
 */
#include "game/common/panel_text.h"

#include <iterator>

#include "engine/ui/text.h"
#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

// Listed as a connection, not as play state, so restoring the shared fields leaves the listener in
// place.
QUIVER_CONNECTION(PageSink, pageSink, nullptr);

}  // namespace

void ConnectPageSink(PageSink sink) {
    pageSink = sink;
}

void SetLabel(const engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

PageName ReportLevelPage(std::string_view prefix, int level) {
    PageName page;
    fmt::format_to(std::back_inserter(page), "{}{}", prefix, level);
    if (pageSink != nullptr) {
        // The view points into the local buffer, so a sink that keeps the text beyond this call
        // must copy it.
        pageSink(std::string_view(page.data(), page.size()));
    }
    return page;
}

}  // namespace quiver::game
