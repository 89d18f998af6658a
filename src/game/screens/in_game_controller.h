#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::engine {
class Image;
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The head-up display of play and the home of the wallet. The coin balance and the key count
/// live in stored settings and are read and written through `Coins` and `Keys` without an
/// instance; the display shows the balance as it stood when it last became visible.
class InGameController : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<InGameController>& t);

    void OnEnable() override;
    void Start() override;

    void UpdateLevelTexts();
    void UpdatePercentage() {}
    /// Leaves play for the menu scene.
    void OnHomeClick();

    static std::int32_t Coins();
    static void SetCoins(std::int32_t coins);
    static std::int32_t Keys();
    static void SetKeys(std::int32_t keys);
    /// One key for a completed level, stored, up to a row of three; a full row stays full
    /// until the chest box spends it. Returns the keys now held.
    static std::int32_t EarnLevelKey();

    static std::int32_t levelearnedcoins;
    static std::int32_t currentlevel;
    static engine::Handle<InGameController> main;

    engine::Handle<engine::Text> displaycoins;
    engine::Handle<engine::Text> stlvl;
    engine::Handle<engine::Text> endlvl;
    engine::Handle<engine::Image> levelprogress;
};

}  // namespace quiver::game
