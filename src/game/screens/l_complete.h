#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::engine {
class Button;
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The level-complete page: pops its elements in, shows the keys earned, pays the level's
/// coins once (or twice after a doubled reward) and leads on to the next level.
class LComplete : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LComplete>& t);

    void Awake() override;
    void OnEnable() override;

    /// Marks the first `no` key slots (1 to 3); any other count marks none.
    void ShowNoOfKeys(int no);
    /// Pays the level's coins unless the doubled reward already did, then hides the page.
    void OnContinueClick();
    void OnDoubleRewardClick() {}
    void OnDoubleRewardSuccess();
    void OnNextLevelClick();

    static engine::Handle<LComplete> Instance;

    engine::Handle<engine::Button> doublerew;
    engine::Handle<engine::Node> key1;
    engine::Handle<engine::Node> key2;
    engine::Handle<engine::Node> key3;
    std::vector<engine::Handle<engine::Node>> elements;
    engine::Handle<engine::Text> currentlevel;
    engine::Handle<engine::Text> nxtlevel;
};

}  // namespace quiver::game
