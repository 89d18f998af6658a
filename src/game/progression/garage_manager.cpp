/*
 * Runs the garage, where bows are browsed, bought and chosen. What is owned lives in Prefs as a
 * string with one character per bow, and the chosen bow as a number beside it; bowstatus is a
 * working copy that GetLockStatus reloads and draws onto the icons. A tap reaches OnIconClick,
 * which either buys through unlockGivenindex and takes the coins or records the choice. The static
 * readers work without a garage on screen, so other components can ask for the current bow or
 * trace it.
 */
#include "game/progression/garage_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/fx/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/node_steps.h"
#include "game/common/prefs_keys.h"
#include "game/common/ui_motion.h"
#include "game/enemies/bow_rotator.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_sounds.h"

namespace quiver::game {
namespace {

// A character of '0' means locked, so a new player owns bow 0 alone.
constexpr const char* kFirstStartLocks = "10000000000000000000";
constexpr const char* kAllOwned = "11111111111111111111";
constexpr float kPageX = 533.0f;
constexpr float kSlideSeconds = 0.5f;

// Child positions the garage's scene follows.
constexpr std::size_t kSelectionFrame = 0;
constexpr std::size_t kLockBadge = 2;
constexpr std::size_t kPriceTag = 0;
constexpr std::size_t kOwnedMark = 1;
constexpr std::size_t kDotFill = 0;

// Looks for the Text below the node as well, so a label may sit deeper in the price tag.
void SetLabel(engine::Node* node, const std::string& text) {
    if (node == nullptr) {
        return;
    }
    if (auto* label = node->GetComponentInChildren<engine::Text>()) {
        label->SetText(text);
    }
}

bool IsBow(int bow) {
    return bow >= 0 && bow < GarageManager::kBowCount;
}

}  // namespace

void GarageManager::Describe(engine::TypeBuilder<GarageManager>& t) {
    t.Field("iconpanel", &GarageManager::iconpanel);
    t.Field("mdots", &GarageManager::mdots);
    t.Field("bows3d", &GarageManager::bows3d);
    t.Field("rightmove", &GarageManager::rightmove);
    t.Field("leftmove", &GarageManager::leftmove);
    t.Field("displaycoins", &GarageManager::displaycoins);
    t.Field("missingcoins", &GarageManager::missingcoins);
    t.Field("buybtn", &GarageManager::buybtn);
    t.Field("watchvid", &GarageManager::watchvid);
    t.Method("GetLockStatus", &GarageManager::GetLockStatus);
    t.Method("ShowPanel", &GarageManager::ShowPanel);
    t.Method("NextPanelClick", &GarageManager::NextPanelClick);
    t.Method("OnIconClick", &GarageManager::OnIconClick);
    t.Method("unlockGivenindex", &GarageManager::unlockGivenindex);
    t.Method("UnlockAll", &GarageManager::UnlockAll);
    t.Method("FreeCoins", &GarageManager::FreeCoins);
}

// The icon panel's parent is kept because it is the strip that ShowPanel slides. Each bow model
// gets its BowRotator here, so the scene need not carry one.
void GarageManager::Awake() {
    if (engine::Node* icons = iconpanel.Get()) {
        mainpanel = icons->parent();
    }
    if (engine::Node* models = bows3d.Get()) {
        for (std::size_t i = 0; i < models->ChildCount(); ++i) {
            models->Child(i)->AddComponent<BowRotator>();
        }
    }
}

// Reloads from Prefs on each showing, since the stored locks or choice may have changed while the
// garage was hidden.
void GarageManager::OnEnable() {
    GetLockStatus();
    ShowPanel();
    ShowModel(currentbow());
    ShowMissing(0);
}

// Leaves just the model at position bow active; an index without a model hides them all.
void GarageManager::ShowModel(int bow) const {
    if (engine::Node* models = bows3d.Get()) {
        for (std::size_t i = 0; i < models->ChildCount(); ++i) {
            models->Child(i)->SetActive(i == static_cast<std::size_t>(bow));
        }
    }
}

void GarageManager::ShowMissing(std::int32_t missing) const {
    engine::Text* label = missingcoins.Get();
    if (label == nullptr) {
        return;
    }
    SetShown(&label->node(), missing > 0);
    if (missing > 0) {
        label->SetText(std::to_string(missing) + " MORE COINS NEEDED");
    }
}

std::int32_t GarageManager::currentbow() {
    const std::int32_t stored = engine::Prefs::GetInt(kBowKey, 0);
    // A stored number outside the range of bows reads as bow 0, so callers may index with the
    // result. SetCurrentbow stores what it is given and leaves this check to the reader.
    return IsBow(stored) ? stored : 0;
}

void GarageManager::SetCurrentbow(std::int32_t bow) {
    engine::Prefs::SetInt(kBowKey, bow);
}

std::string GarageManager::StoredBowStatus() {
    std::string status;
    StoredBowStatus(status);
    return status;
}

// Fills the caller's string so that a buffer kept between calls can be reused. The result has at
// least kLockLength characters, which unlockGivenindex relies on when it writes by index.
void GarageManager::StoredBowStatus(std::string& into) {
    engine::Prefs::GetString(kBowLockKey, kFirstStartLocks, into);
    if (into.size() < kLockLength) {
        // The pointer skips as many default characters as are already stored, so only the missing
        // tail is added: a stored "110" keeps its three and gains the default from position 3 on.
        // This needs kLockLength to be no longer than the default string.
        into.append(kFirstStartLocks + into.size());
    }
}

// CarriedBow and GarageManager both trace through here, which keeps the keys and the padding the
// same in play and in the garage.
void GarageManager::TraceStoredBow(engine::TraceLine& tick, std::string& buffer) {
    StoredBowStatus(buffer);
    tick.Add("bows", buffer);
    tick.Add("currentbow", currentbow());
}

// A position outside the string counts as locked, and any character but '0' counts as owned.
bool GarageManager::IsOwned(const std::string& status, int bow) {
    return bow >= 0 && static_cast<std::size_t>(bow) < status.size() &&
           status[static_cast<std::size_t>(bow)] != '0';
}

// Brings bowstatus and each icon's badge in line with Prefs: a locked bow shows its price, an
// owned one its mark. The frame is only switched on here, for the current bow; OnIconClick
// switches the others off when the choice moves.
void GarageManager::GetLockStatus() {
    bowstatus = StoredBowStatus();
    for (int bow = 0; bow < kBowCount; ++bow) {
        engine::Node* badge = ChildOf(Icon(bow), kLockBadge);
        engine::Node* priceTag = ChildOf(badge, kPriceTag);
        const bool owned = IsOwned(bowstatus, bow);
        SetShown(priceTag, !owned);
        if (!owned) {
            SetLabel(priceTag, std::to_string(cost[static_cast<std::size_t>(bow)]));
        }
        SetShown(ChildOf(badge, kOwnedMark), owned);
    }
    SetShown(ChildOf(Icon(currentbow()), kSelectionFrame), true);
    ShowCoins();
}

void GarageManager::ShowPanel() {
    if (engine::Node* strip = mainpanel.Get()) {
        const engine::Vec3 at = strip->LocalPosition();
        // The two panels sit side by side on one strip, so panel 0 rests at x = 533 and panel 1 at
        // x = -533, with y and z kept.
        const float x = panel == 0 ? kPageX : -kPageX;
        // A second tap before the slide ends takes over from where the strip is.
        engine::Tweens::Cancel(*strip);
        engine::Tweens::Start(engine::TweenRequest::LocalPosition(strip, {x, at.y, at.z})
                                  .Duration(kSlideSeconds)
                                  .Space(engine::TweenSpace::kLocal));
    }
    SetShown(rightmove.Get(), panel == 0);
    SetShown(leftmove.Get(), panel == 1);
    SetShown(ChildOf(ChildOf(mdots.Get(), 0), kDotFill), panel == 0);
    SetShown(ChildOf(ChildOf(mdots.Get(), 1), kDotFill), panel == 1);
}

void GarageManager::NextPanelClick(int id) {
    // There are only two panels, so any id other than 0 means the second.
    panel = id != 0 ? 1 : 0;
    ShowPanel();
}

// Previews the tapped bow whether or not it is owned. A tap on a locked bow buys it if the coins
// suffice but does not choose it; a further tap, now finding it owned, moves the frame and stores
// the choice.
void GarageManager::OnIconClick(int id) {
    if (!IsBow(id)) {
        engine::Log::Write("GarageManager: no bow " + std::to_string(id));
        return;
    }
    ShowModel(id);
    ShowMissing(0);
    // Covers a tap that comes before GetLockStatus has filled the working copy.
    if (bowstatus.empty()) {
        bowstatus = StoredBowStatus();
    }
    if (!IsOwned(bowstatus, id)) {
        const std::int32_t price = cost[static_cast<std::size_t>(id)];
        const std::int32_t balance = InGameController::Coins();
        // A balance equal to the price is enough. With a price of 300, a balance of 500 leaves
        // 200, while a balance of 120 buys nothing and shows 180 as missing.
        if (balance >= price) {
            unlockGivenindex(id);
            InGameController::SetCoins(balance - price);
            UiSounds::Play(scene(), UiSounds::Cue::kPurchase);
            if (engine::Node* icon = Icon(id)) {
                CelebrationPop(*icon);
            }
        } else {
            ShowMissing(price - balance);
        }
    } else {
        if (engine::Node* icons = iconpanel.Get()) {
            for (std::size_t i = 0; i < icons->ChildCount(); ++i) {
                SetShown(icons->Child(i)->Child(kSelectionFrame),
                         i == static_cast<std::size_t>(id));
            }
        }
        SetCurrentbow(id);
    }
    // Needed after a purchase: unlockGivenindex already redrew the coins through GetLockStatus,
    // but before the price was taken off.
    ShowCoins();
}

void GarageManager::unlockGivenindex(int index) {
    if (!IsBow(index)) {
        return;
    }
    // Starts from the stored string and not from bowstatus, so unlocks saved since the last reload
    // are not written over.
    std::string status = StoredBowStatus();
    status[static_cast<std::size_t>(index)] = '1';
    bowstatus = status;
    // Has to be saved before GetLockStatus, which reads Prefs again and would otherwise bring the
    // old locks back.
    engine::Prefs::SetString(kBowLockKey, status);
    engine::Log::Write("After::" + status + " inded is:" + std::to_string(index));
    GetLockStatus();
}

// Changes only the stored string; bowstatus and the icons follow at the next GetLockStatus.
void GarageManager::UnlockAll() {
    engine::Prefs::SetString(kBowLockKey, kAllOwned);
}

void GarageManager::WriteTrace(engine::TraceLine& tick) const {
    TraceStoredBow(tick, tracedBows_);
}

engine::Node* GarageManager::Icon(int bow) const {
    return ChildOf(iconpanel.Get(), static_cast<std::size_t>(bow));
}

void GarageManager::ShowCoins() const {
    if (engine::Text* label = displaycoins.Get()) {
        label->SetText(std::to_string(InGameController::Coins()));
    }
}

}  // namespace quiver::game
