/*
 * Runs the chest screen as a timed chain. A tap in OpenChest starts EnableGift, which draws an
 * amount, waits, shows the gift card and schedules ClaimGift; that credits the coins, empties a
 * key and counts the claim. The third claim schedules the video offer and the continue button.
 * PrepareLevelComGift sends a single gift down the same chain with isCompleteGift set, which turns
 * ClaimGift aside before it touches wallet, keys or claim count. The flag revealing_ holds off
 * both entry points while a gift is under way.
 */
#include "game/progression/ches_box.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/fx/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/node_steps.h"
#include "game/common/saturating_add.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_sounds.h"

namespace quiver::game {
namespace {

// Child positions the chest box's scene follows.
constexpr std::size_t kContent = 0;
constexpr std::size_t kClosed = 1;
constexpr std::size_t kGiftCard = 1;
constexpr std::size_t kKeyFill = 0;

constexpr float kRevealSeconds = 2.0f;
constexpr float kClaimDelay = 1.0f;
constexpr float kOfferDelay = 1.0f;
constexpr float kPulseDelay = 1.0f;
constexpr float kContinueDelay = 2.2f;
constexpr float kPulseSeconds = 0.75f;
constexpr float kPulseScale = 1.1f;

// Counts children from the end, starting at 1: with three children, 1 gives child 2 and 2 gives
// child 1. Too few children give null, so a holder without a coin picture is simply left alone by
// ShowGift. Pass at least 1, since 0 would ask for the position after the last child.
engine::Node* FromEnd(engine::Node* node, std::size_t back) {
    if (node == nullptr || node->ChildCount() < back) {
        return nullptr;
    }
    return node->Child(node->ChildCount() - back);
}

// The video offer is made only when a video can play, as the promotional panel is shown.
bool VideoReady() {
    const GifAdLoadingHandler* loader = GifAdLoadingHandler::Instance.Get();
    return loader != nullptr && loader->isDownloaded;
}

}  // namespace

// ClaimGift, ActivateVideoBtn and ANimate are also passed to Invoke as strings, so a name changed
// here has to change there too.
void ChesBox::Describe(engine::TypeBuilder<ChesBox>& t) {
    t.Field("ChestBoxParent", &ChesBox::ChestBoxParent);
    t.Field("GifBox", &ChesBox::GifBox);
    t.Field("KeysParent", &ChesBox::KeysParent);
    t.Field("watchvideobtn", &ChesBox::watchvideobtn);
    t.Field("opentxt", &ChesBox::opentxt);
    t.Field("continuebtn", &ChesBox::continuebtn);
    t.Field("CoinImgs", &ChesBox::CoinImgs);
    t.Method("PrepareChestBox", &ChesBox::PrepareChestBox);
    t.Method("OpenChest", &ChesBox::OpenChest);
    t.Method("ClaimGift", &ChesBox::ClaimGift);
    t.Method("ActivateVideoBtn", &ChesBox::ActivateVideoBtn);
    t.Method("ANimate", &ChesBox::ANimate);
    t.Method("OnVideoClick", &ChesBox::OnVideoClick);
    t.Method("Get3MoreKeysSuccess", &ChesBox::Get3MoreKeysSuccess);
    t.Method("ContinueClick", &ChesBox::ContinueClick);
    t.Method("CloseChestScreen", &ChesBox::CloseChestScreen);
    t.Method("DisableKeys", &ChesBox::DisableKeys);
    t.Method("PrepareLevelComGift", &ChesBox::PrepareLevelComGift);
    t.Method("ClaimLevelComGift", &ChesBox::ClaimLevelComGift);
}

void ChesBox::OnEnable() {
    StartKeyCycle();
}

void ChesBox::StartKeyCycle() {
    ClaimIndex = 0;
    revealing_ = false;
    PrepareChestBox();
    SetShown(watchvideobtn.Get(), false);
    SetShown(opentxt.Get(), true);
    SetShown(KeysParent.Get(), true);
    if (engine::Node* button = continuebtn.Get()) {
        // The grow-in from an earlier cycle may still be waiting or running; left alone it would
        // go on scaling the button after the reset to zero.
        engine::Tweens::Cancel(*button);
        button->SetLocalScale(engine::Vec3(0.0f));
    }
}

void ChesBox::PrepareChestBox() {
    if (engine::Node* chests = ChestBoxParent.Get()) {
        for (std::size_t i = 0; i < chests->ChildCount(); ++i) {
            SetShown(ChildOf(chests->Child(i), kContent), false);
            SetShown(ChildOf(chests->Child(i), kClosed), true);
        }
    }
    if (engine::Node* keys = KeysParent.Get()) {
        for (std::size_t i = 0; i < keys->ChildCount(); ++i) {
            SetShown(ChildOf(keys->Child(i), kKeyFill), true);
        }
    }
}

// The tapped chest loses its closed look at once, but its content appears only in ClaimGift, after
// the gift card has been shown. ChestBoxIndex carries the choice across that wait.
void ChesBox::OpenChest(int ChestIndex) {
    // Three keys, three chests; one reveal at a time.
    if (ClaimIndex >= kKeysPerCycle || revealing_) {
        return;
    }
    if (ClaimIndex == 0) {
        // The row of keys is spent on this cycle; until now it waited, even across wins.
        InGameController::SetKeys(0);
    }
    ChestBoxIndex = ChestIndex;
    SetShown(ChildOf(Chest(ChestIndex), kClosed), false);
    SetShown(GifBox.Get(), true);
    StartTask(EnableGift());
}

int ChesBox::DecideImg(int num) {
    if (num <= 150) {
        return 0;
    }
    return num <= 300 ? 1 : 2;
}

// The amount is fixed and both labels are written before the wait, so the chest and the card show
// the same number that ClaimGift later credits. From here to the claim takes about three seconds:
// two until the card appears and one more until ClaimGift.
engine::FrameTask ChesBox::EnableGift() {
    revealing_ = true;
    // The draw is used directly as an index, so this relies on Range leaving out its upper bound:
    // five amounts need 0 to 4.
    GiftAmount = randomNumbers[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(randomNumbers.size())))];
    // The picture follows the claim, not the amount, as it always has.
    const std::size_t claim = static_cast<std::size_t>(
        std::clamp(ClaimIndex, 0, static_cast<int>(randomNumbers.size()) - 1));
    const int picture = DecideImg(randomNumbers[claim] * 50);
    // A level-complete gift belongs to no chest; ChestBoxIndex may still name the last one opened,
    // whose amount must not be overwritten.
    if (!isCompleteGift) {
        ShowGift(ChildOf(Chest(ChestBoxIndex), kContent), picture);
    }
    ShowGift(GiftCard(), picture);
    co_await engine::WaitSeconds{kRevealSeconds};
    SetShown(GiftCard(), true);
    UiSounds::Play(scene(), UiSounds::Cue::kChestReveal);
    Invoke("ClaimGift", kClaimDelay);
}

// Ends the reveal for both kinds of gift. The level-complete kind leaves first, so it neither adds
// coins nor uses up a key.
void ChesBox::ClaimGift() {
    revealing_ = false;
    if (isCompleteGift) {
        ClaimLevelComGift();
        return;
    }
    InGameController::SetCoins(SaturatingAdd(InGameController::Coins(), GiftAmount));
    SetShown(GiftCard(), false);
    SetShown(GifBox.Get(), false);
    SetShown(ChildOf(Chest(ChestBoxIndex), kContent), true);
    // Keys empty from the last to the first: claims 0, 1 and 2 give positions 2, 1 and 0. This has
    // to come before the increment, or the first claim would empty the middle key.
    DisableKeys(kKeysPerCycle - 1 - ClaimIndex);
    ++ClaimIndex;
    if (ClaimIndex == kKeysPerCycle) {
        Invoke("ActivateVideoBtn", kOfferDelay);
    }
}

// The continue button comes whether or not a video can play, so the player can always leave. Its
// tween starts 2.2 seconds after this call, which is 3.2 seconds after the third claim; a ready
// video button starts pulsing after one second.
void ChesBox::ActivateVideoBtn() {
    SetShown(opentxt.Get(), false);
    SetShown(KeysParent.Get(), false);
    if (VideoReady()) {
        SetShown(watchvideobtn.Get(), true);
        Invoke("ANimate", kPulseDelay);
    }
    if (engine::Node* button = continuebtn.Get()) {
        const engine::Vec3 scale = button->LocalScale();
        engine::Tweens::Start(
            engine::TweenRequest::LocalScale(button, {1.0f, 1.0f, scale.z}).Delay(kContinueDelay));
    }
}

// Swings x and y between the button's present scale and 1.1, without end, and keeps z as it is.
void ChesBox::ANimate() {
    if (engine::Node* button = watchvideobtn.Get()) {
        const engine::Vec3 scale = button->LocalScale();
        engine::Tweens::Start(
            engine::TweenRequest::LocalScale(button, {kPulseScale, kPulseScale, scale.z})
                .Duration(kPulseSeconds)
                .Loop(engine::TweenLoop::kPingPong)
                .Curve(engine::TweenCurve::kEaseInOutSine));
    }
}

void ChesBox::Get3MoreKeysSuccess() {
    InGameController::SetKeys(kKeysPerCycle);
    StartKeyCycle();
}

void ChesBox::ContinueClick() {
    CloseChestScreen();
}

// Hides this screen before the level-complete page is asked for; without a UIManager it only
// hides.
void ChesBox::CloseChestScreen() {
    node().SetActive(false);
    if (UIManager* screens = UIManager::main.Get()) {
        screens->ShowComplete();
    }
}

// A negative index is dropped before the cast, which would turn it into a huge unsigned position.
void ChesBox::DisableKeys(int index) {
    if (index >= 0) {
        SetShown(ChildOf(ChildOf(KeysParent.Get(), static_cast<std::size_t>(index)), kKeyFill),
                 false);
    }
}

// The flag must be set before the task starts, because EnableGift reads it to choose which labels
// to fill and ClaimGift to choose how to finish.
void ChesBox::PrepareLevelComGift() {
    if (revealing_) {
        return;
    }
    isCompleteGift = true;
    SetShown(GifBox.Get(), true);
    StartTask(EnableGift());
}

void ChesBox::ClaimLevelComGift() {
    SetShown(GiftCard(), false);
    SetShown(GifBox.Get(), false);
    // Cleared so that the next chest opened is paid out as an ordinary claim.
    isCompleteGift = false;
    engine::Log::Write("Completed claim:" + std::to_string(GiftAmount));
}

// Draws from a shrinking pool, which is why no number repeats: from 1 to 3, drawing position 1
// takes 2 and leaves 1 and 3 for the next draw. A minimum above the maximum gives an empty list.
// Each erase shifts the rest of the pool, so the work grows with the square of the range.
std::vector<std::int32_t> ChesBox::GenerateRandomList(int minnumber, int maxNumber) {
    std::vector<std::int32_t> pool;
    // The counter is 64 bits wide so that it can step past a maxNumber equal to the largest int
    // and end the loop.
    for (std::int64_t n = minnumber; n <= maxNumber; ++n) {
        pool.push_back(static_cast<std::int32_t>(n));
    }
    std::vector<std::int32_t> picked;
    picked.reserve(pool.size());
    std::string line = "uniq";
    while (!pool.empty()) {
        const auto at =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        picked.push_back(pool[at]);
        line += std::to_string(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    engine::Log::Write(line);
    return picked;
}

void ChesBox::WriteTrace(engine::TraceLine& tick) const {
    tick.AddObject("chest", {{"claims", ClaimIndex}, {"gift", GiftAmount}});
}

// Fills a chest's content or the gift card, which share one layout. A missing node or component is
// skipped, and a picture number beyond CoinImgs leaves the present sprite in place.
void ChesBox::ShowGift(engine::Node* holder, int picture) const {
    if (engine::Node* amount = FromEnd(holder, 1)) {
        if (auto* label = amount->GetComponent<engine::Text>()) {
            label->SetText(std::to_string(GiftAmount));
        }
    }
    engine::Node* coin = FromEnd(holder, 2);
    auto* image = coin != nullptr ? coin->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr && static_cast<std::size_t>(picture) < CoinImgs.size()) {
        image->sprite = CoinImgs[static_cast<std::size_t>(picture)];
    }
}

engine::Node* ChesBox::Chest(int index) const {
    return index >= 0 ? ChildOf(ChestBoxParent.Get(), static_cast<std::size_t>(index)) : nullptr;
}

engine::Node* ChesBox::GiftCard() const {
    return ChildOf(GifBox.Get(), kGiftCard);
}

}  // namespace quiver::game
