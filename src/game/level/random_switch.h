#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::game {

/// Placed on layout nodes of the level scene: each time its node becomes active it switches on
/// exactly one candidate, chosen by the level's base layout, its variant, or at random.
class RandomSwitch : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<RandomSwitch>& t);

    void OnEnable() override;

    /// Base layout of the current level.
    static std::int32_t baseid;
    /// Variant inside the base layout.
    static std::int32_t setid;
    /// From level 40 on every switch draws its own candidate and ignores the two indices.
    static bool CanRandomize;

    bool usechilds = true;
    std::vector<engine::Handle<engine::Node>> components;
    bool usebaseid = false;
    bool usesetid = false;
    std::int32_t minrandom = 0;
    bool instantiate = false;

  private:
    /// Switches, copies or draws as the mode says.
    void SwitchStep();
    void Activate();
    void ActivateRandomComponent();
    /// Candidate `index` on, every other off; an index naming no candidate turns all off.
    void SwitchComponents(std::int32_t index);
    /// An active copy of candidate `index` beside it; nothing when there is no such candidate.
    void CopyComponent(std::int32_t index);
    /// A draw in [minrandom, count); minrandom itself when that range is empty.
    std::int32_t Draw(std::size_t count) const;
};

}  // namespace quiver::game
