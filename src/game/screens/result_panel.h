#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace quiver::game {

/// The seconds between the parts of the level-complete and level-fail pages popping in.
inline constexpr float kLevelPagePopInStep = 0.17f;

/// Loads the active scene again, as every result panel and page button that leaves the level
/// does.
void ReloadActiveScene();

/// What the level-complete and level-fail panels share: their labels and parts, how they show
/// up, and the menu button.
class ResultPanel : public engine::Component {
  public:
    /// The scene reloads behind the tap-to-start overlay.
    void OnMenuClick();

    std::vector<engine::Handle<engine::Node>> animatables;
    engine::Handle<engine::Text> killcount;
    engine::Handle<engine::Text> cash;
    engine::Handle<engine::Text> levelno;

  protected:
    /// Declares the shared fields of `Panel`, in the order the panels list them.
    template <typename Panel>
    static void DescribeFields(engine::TypeBuilder<Panel>& t) {
        t.Field("animatables", &ResultPanel::animatables);
        t.Field("killcount", &ResultPanel::killcount);
        t.Field("cash", &ResultPanel::cash);
        t.Field("levelno", &ResultPanel::levelno);
    }
    /// Shows this attempt's kills, `cashText` and the level, and pops the parts in.
    void ShowResult(std::string_view cashText, int level);
};

}  // namespace quiver::game
