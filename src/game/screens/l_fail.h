#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::engine {
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The level-fail page: pops its items in and offers to play the level again.
class LFail : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LFail>& t);

    void Awake() override;
    void OnEnable() override;

    void OnPlayAgainClick();

    static engine::Handle<LFail> Instance;

    engine::Handle<engine::Text> clevel;
    engine::Handle<engine::Text> nlevel;
    std::vector<engine::Handle<engine::Node>> Items;
};

}  // namespace quiver::game
