#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"

namespace quiver::engine {
class Button;
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The bow garage: fifteen bows on two sliding pages of icons, bought with coins and chosen
/// once owned, with a spinning model of the last bow tapped. Ownership and the choice live in
/// stored settings, so each showing of the page reads them afresh.
///
/// Expected scene structure: `iconpanel` holds the icons in bow order; of each icon, child 0 is
/// the selection frame and child 2 the lock badge, whose child 0 is the price tag (with a text
/// label) and child 1 the owned mark. `mdots` holds two page dots, each with its fill as child
/// 0; `bows3d` holds one model per bow.
class GarageManager : public engine::Component, public engine::TraceSource {
  public:
    static constexpr int kBowCount = 15;
    /// The stored lock string has room for more bows than the garage sells; the rest is kept.
    static constexpr std::size_t kLockLength = 20;

    static void Describe(engine::TypeBuilder<GarageManager>& t);

    void Awake() override;
    void OnEnable() override;

    /// The chosen bow, stored. A stored value outside the bows sold reads as bow 0, which is
    /// always owned.
    static std::int32_t currentbow();
    static void SetCurrentbow(std::int32_t bow);
    /// The stored lock string, padded from the first-start string when it is short (a hand
    /// edit or an older save), so every bow has a character; a longer one is kept whole.
    static std::string StoredBowStatus();
    static void StoredBowStatus(std::string& into);
    /// Adds `bows` and `currentbow` to the trace, reading the lock string into `buffer`.
    static void TraceStoredBow(engine::TraceLine& tick, std::string& buffer);
    static bool IsOwned(const std::string& status, int bow);

    /// Refreshes the icons and the coin label from storage.
    void GetLockStatus();
    /// Slides to page `panel` and updates the arrows and dots.
    void ShowPanel();
    /// Page arrows: non-zero goes to page 1, zero to page 0.
    void NextPanelClick(int id);
    /// Previews bow `id`; buys it when locked and affordable, chooses it when owned.
    void OnIconClick(int id);
    void unlockGivenindex(int index);
    /// Stores every bow as owned; the icons show it at the next showing.
    void UnlockAll();
    void FreeCoins() {}

    /// Adds `bows` (the lock string) and `currentbow` to the trace.
    void WriteTrace(engine::TraceLine& tick) const override;

    std::string bowstatus;
    /// Bow i costs 500 x i; fixed here, not in the scene.
    std::array<std::int32_t, kBowCount> cost{0,    500,  1000, 1500, 2000, 2500, 3000, 3500,
                                             4000, 4500, 5000, 5500, 6000, 6500, 7000};
    std::uint8_t panel = 0;
    engine::Handle<engine::Node> mainpanel;

    engine::Handle<engine::Node> iconpanel;
    engine::Handle<engine::Node> mdots;
    engine::Handle<engine::Node> bows3d;
    engine::Handle<engine::Node> rightmove;
    engine::Handle<engine::Node> leftmove;
    engine::Handle<engine::Text> displaycoins;
    /// Says how many coins a tapped bow is out of reach by; hidden otherwise.
    engine::Handle<engine::Text> missingcoins;
    engine::Handle<engine::Button> buybtn;
    engine::Handle<engine::Button> watchvid;

  private:
    engine::Node* Icon(int bow) const;
    void ShowCoins() const;
    /// Shows the model of `bow` alone.
    void ShowModel(int bow) const;
    /// Says `missing` coins are lacking, or hides the line when none are.
    void ShowMissing(std::int32_t missing) const;

    /// Room the trace reads the lock string into, kept so a tick's trace allocates nothing.
    mutable std::string tracedBows_ = std::string(kLockLength, '0');
};

}  // namespace quiver::game
