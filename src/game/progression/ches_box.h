#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_task.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"

namespace quiver::game {

/// The chest box: three keys open three chests, each revealing a random gift of coins that is
/// credited to the wallet. After the third claim a video offer pulses and a continue button
/// grows in that leads to the level-complete page. It can also run a single level-complete
/// gift, which only shows an amount.
///
/// Expected scene structure: each chest of `ChestBoxParent` has its content as child 0 (whose
/// last child carries the amount label and second-to-last the coin image) and its closed look
/// as child 1; child 1 of `GifBox` is the gift card, laid out like a chest's content; each key
/// icon of `KeysParent` has its fill as child 0.
class ChesBox : public engine::Component, public engine::TraceSource {
  public:
    static constexpr int kKeysPerCycle = 3;

    static void Describe(engine::TypeBuilder<ChesBox>& t);

    /// Every showing starts a new key cycle.
    void OnEnable() override;

    /// Closes every chest and fills every key.
    void PrepareChestBox();
    /// A chest's action. Once the three keys are used, or while a gift is being revealed,
    /// further taps are ignored.
    void OpenChest(int ChestIndex);
    /// The coin picture for a number: 0 up to 150, 1 up to 300, 2 above.
    static int DecideImg(int num);
    [[nodiscard]] engine::FrameTask EnableGift();
    void ClaimGift();
    void ActivateVideoBtn();
    void ANimate();
    void OnVideoClick() {}
    /// Three fresh keys and a new key cycle; for a video reward.
    void Get3MoreKeysSuccess();
    void ContinueClick();
    /// Hides the chest box and hands back to the level-complete page.
    void CloseChestScreen();
    void DisableKeys(int index);
    void PrepareLevelComGift();
    void ClaimLevelComGift();
    /// Every whole number from `minnumber` to `maxNumber` once, in random order.
    static std::vector<std::int32_t> GenerateRandomList(int minnumber, int maxNumber);

    /// Adds `chest`: {`claims`, `gift`}.
    void WriteTrace(engine::TraceLine& tick) const override;

    engine::Handle<engine::Node> ChestBoxParent;
    engine::Handle<engine::Node> GifBox;
    engine::Handle<engine::Node> KeysParent;
    engine::Handle<engine::Node> watchvideobtn;
    engine::Handle<engine::Node> opentxt;
    engine::Handle<engine::Node> continuebtn;
    /// Sprite names of the three coin pictures.
    std::vector<std::string> CoinImgs;

    std::int32_t ChestBoxIndex = 0;
    std::int32_t ClaimIndex = 0;
    std::int32_t GiftAmount = 0;
    std::array<std::int32_t, 5> randomNumbers{50, 100, 150, 200, 400};
    bool isCompleteGift = false;

  private:
    void StartKeyCycle();
    void ShowGift(engine::Node* holder, int picture) const;
    engine::Node* Chest(int index) const;
    engine::Node* GiftCard() const;

    bool revealing_ = false;
};

}  // namespace quiver::game
