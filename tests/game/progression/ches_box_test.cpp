/*
 * Drives a chest box page through simulated ticks and checks what is shown, stored and credited
 * along the way. A tap on a chest starts a reveal: the gift card appears after two seconds, the
 * claim follows a second later, and after the third claim the video offer and then the continue
 * button come in. The fixture builds the node tree by hand, and its helpers reach into that tree
 * by child index, so the order in which children are created matters. Coins and keys live outside
 * the box, behind InGameController, so tests set them explicitly where the starting balance
 * matters. The last tests cover the static helpers, which need no page.
 */
#include "game/progression/ches_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/data/prefs.h"
#include "engine/fx/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/prefs_keys.h"
#include "game/level/level_fixture.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

using engine::Node;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Turns the seconds in the tests into ticks; the exact boundary checks below count on 60 ticks
// making one second.
constexpr int kTicksPerSecond = 60;

/// A chest box page as the scene lays it out, beside a screen manager whose in-game page is
/// shown, so closing the box can hand back to the level-complete page.
class ChesBoxTest : public quiver::testing::LevelFixture {
  protected:
    ChesBoxTest() {
        engine::Scene& scene = NewScene("GamePlay");
        Node* screens = scene.CreateNode("Screens");
        auto* manager = screens->AddComponent<UIManager>();
        for (int i = 0; i < 7; ++i) {
            manager->pages.emplace_back(scene.CreateNode("Page" + std::to_string(i), screens));
            // The chest page starts inactive, so the first Show() is a real activation and runs
            // the page's start of cycle.
            manager->pages.back()->SetActive(i == UIManager::kInGamePage);
        }
        page = manager->pages[UIManager::kChestBoxPage].Get();
        box = page->AddComponent<ChesBox>();
        // The order matters: DecideImg answers with an index from 0 to 2, and the tests expect the
        // entry at index 2, "coinpile", during a key cycle.
        box->CoinImgs = {"coin", "coins", "coinpile"};
        Node* chests = scene.CreateNode("Chests", page);
        for (int i = 0; i < 4; ++i) {
            Node* chest = scene.CreateNode("Chest" + std::to_string(i), chests);
            // Content must be created before Closed: ContentShown reads child 0 of a chest and
            // ClosedShown reads child 1.
            AmountHolder(scene, scene.CreateNode("Content", chest));
            scene.CreateNode("Closed", chest)->SetActive(i != 2);  // one left open last time
        }
        Node* gift = scene.CreateNode("Gift", page);
        gift->SetActive(false);
        // Glow takes index 0 so that the card is child 1, which is where Card() looks for it.
        scene.CreateNode("Glow", gift);
        AmountHolder(scene, scene.CreateNode("Card", gift))->SetActive(false);
        Node* keys = scene.CreateNode("Keys", page);
        for (int i = 0; i < 3; ++i) {
            // The fills start hidden, so a test that finds them lit knows that showing the page
            // lit them.
            scene.CreateNode("Fill", scene.CreateNode("Key" + std::to_string(i), keys))
                ->SetActive(false);
        }
        box->ChestBoxParent = chests;
        box->GifBox = gift;
        box->KeysParent = keys;
        box->watchvideobtn = scene.CreateNode("Video", page);
        box->opentxt = scene.CreateNode("Hint", page);
        box->opentxt->SetActive(false);
        box->continuebtn = scene.CreateNode("Continue", page);
        // An uneven scale makes both later states recognisable: showing the page takes it to zero,
        // and the grown button ends at (1, 1, 0), not at this starting value.
        box->continuebtn->SetLocalScale({1.0f, 1.0f, 0.5f});
        videos = scene.CreateNode("Videos")->AddComponent<GifAdLoadingHandler>();
        BeginScene();
        videos->isDownloaded = true;  // a video is ready unless a test says otherwise
    }

    // The last child carries the amount, the one before it the coin picture.
    static Node* AmountHolder(engine::Scene& scene, Node* holder) {
        scene.CreateNode("Coin", holder)->AddComponent<engine::Image>();
        scene.CreateNode("Amount", holder)->AddComponent<engine::Text>();
        return holder;
    }

    void Show() { page->SetActive(true); }
    // Adding a half before the cast rounds to the nearest tick, so a product that lands just under
    // a whole number does not lose one. For example, 1.4 s gives 84 ticks.
    void Seconds(float seconds) { Tick(static_cast<int>(seconds * kTicksPerSecond + 0.5f)); }
    Node* Chest(int i) const { return box->ChestBoxParent->Child(static_cast<std::size_t>(i)); }
    bool ContentShown(int i) const { return Chest(i)->Child(0)->ActiveSelf(); }
    bool ClosedShown(int i) const { return Chest(i)->Child(1)->ActiveSelf(); }
    std::vector<bool> KeyFills() const {
        std::vector<bool> fills;
        for (std::size_t i = 0; i < 3; ++i) {
            fills.push_back(box->KeysParent->Child(i)->Child(0)->ActiveSelf());
        }
        return fills;
    }
    Node* Card() const { return box->GifBox->Child(1); }
    static std::string Amount(const Node* holder) {
        return holder->Child(1)->GetComponent<engine::Text>()->text;
    }
    static std::string Picture(const Node* holder) {
        return holder->Child(0)->GetComponent<engine::Image>()->sprite;
    }
    /// Opens chest `i` and waits out the reveal and the claim.
    int OpenAndClaim(int i) {
        const int before = InGameController::Coins();
        box->OpenChest(i);
        // 180 ticks: 120 until the card is revealed and 60 more until the claim. The result is the
        // amount credited, or 0 if the chest did not open.
        Seconds(3.0f);
        return InGameController::Coins() - before;
    }

    Node* page = nullptr;
    ChesBox* box = nullptr;
    GifAdLoadingHandler* videos = nullptr;
};

// The fixture leaves the page in a used state, with chest 2 open, contents visible, the key fills
// and hint off and the video button on, so these checks fail if showing the page skips a part of
// the reset.
TEST_F(ChesBoxTest, ShowingThePageStartsAFreshKeyCycle) {
    Show();
    EXPECT_EQ(box->ClaimIndex, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(ContentShown(i)) << i;
        EXPECT_TRUE(ClosedShown(i)) << i;
    }
    EXPECT_THAT(KeyFills(), ElementsAre(true, true, true));
    EXPECT_FALSE(box->watchvideobtn->ActiveSelf());
    EXPECT_TRUE(box->opentxt->ActiveSelf());
    EXPECT_TRUE(box->KeysParent->ActiveSelf());
    EXPECT_EQ(box->continuebtn->LocalScale(), engine::Vec3(0.0f));
}

TEST_F(ChesBoxTest, AGiftIsRevealedAfterTwoSecondsAndCreditedOnceAfterThree) {
    Show();
    // A balance other than zero tells adding the gift apart from overwriting the coins with it.
    InGameController::SetCoins(25);
    box->OpenChest(1);
    EXPECT_FALSE(ClosedShown(1));
    EXPECT_TRUE(box->GifBox->ActiveSelf());
    EXPECT_FALSE(Card()->ActiveSelf());
    const int gift = box->GiftAmount;
    EXPECT_THAT((std::vector<int>{50, 100, 150, 200, 400}), ::testing::Contains(gift));
    EXPECT_EQ(Amount(Card()), std::to_string(gift));
    // The amount is written into the chest's own content at the tap, while that content is still
    // hidden; it becomes visible only with the claim.
    EXPECT_EQ(Amount(Chest(1)->Child(0)), std::to_string(gift));
    EXPECT_FALSE(ContentShown(1));
    // 119 ticks leave the card hidden and the 120th shows it. The same pattern follows for the
    // claim: 179 ticks after the tap the balance is still 25, and the 180th credits the gift.
    Tick(2 * kTicksPerSecond - 1);
    EXPECT_FALSE(Card()->ActiveSelf());
    Tick();
    EXPECT_TRUE(Card()->ActiveSelf());
    Tick(kTicksPerSecond - 1);
    EXPECT_EQ(InGameController::Coins(), 25);
    Tick();
    EXPECT_EQ(InGameController::Coins(), 25 + gift);
    EXPECT_FALSE(box->GifBox->ActiveSelf());
    EXPECT_FALSE(Card()->ActiveSelf());
    EXPECT_TRUE(ContentShown(1));
    EXPECT_EQ(box->ClaimIndex, 1);
    // Five idle seconds would expose a timer that fires again and credits the same gift twice.
    Seconds(5.0f);
    EXPECT_EQ(InGameController::Coins(), 25 + gift);
}

TEST_F(ChesBoxTest, KeysGoOutFromTheThirdAndTheVideoOfferFollowsOnlyTheThirdClaim) {
    Show();
    // Keys go out from the last to the first: the first claim darkens index 2, the second index 1,
    // the third index 0.
    const std::vector<std::vector<bool>> fillsAfter = {
        {true, true, false}, {true, false, false}, {false, false, false}};
    int credited = 0;
    for (int claim = 0; claim < 3; ++claim) {
        SCOPED_TRACE(claim);
        credited += OpenAndClaim(claim);
        EXPECT_EQ(KeyFills(), fillsAfter[static_cast<std::size_t>(claim)]);
        // The offer comes a little after the claim, so the buttons are checked 1.5 s later. After
        // the first two claims the same wait shows that nothing has changed.
        Seconds(1.5f);
        EXPECT_EQ(box->watchvideobtn->ActiveSelf(), claim == 2);
        EXPECT_EQ(box->opentxt->ActiveSelf(), claim != 2);
        EXPECT_EQ(box->KeysParent->ActiveSelf(), claim != 2);
    }
    EXPECT_EQ(InGameController::Coins(), credited);
    // The smallest gift is 50, so three claims bring at least 3 * 50 = 150.
    EXPECT_GE(credited, 150);
    // Every picture of the cycle is the third coin picture.
    for (int i = 0; i < 3; ++i) {
        // The picture does not follow the amount here: a gift of 50 shows "coinpile" as well,
        // although DecideImg(50) would pick index 0.
        EXPECT_EQ(Picture(Chest(i)->Child(0)), "coinpile") << i;
    }
    EXPECT_EQ(Picture(Card()), "coinpile");
}

TEST_F(ChesBoxTest, TheVideoButtonPulsesAndContinueGrowsInAfterTheOffer) {
    Show();
    for (int claim = 0; claim < 3; ++claim) {
        OpenAndClaim(claim);
    }
    // Now the third claim is just past.
    Seconds(1.0f);
    // Times count from the third claim. The offer is up at 1.0 s at its normal size, and the pulse
    // has enlarged it by 2.4 s. The continue button is still at zero then, has begun to grow by
    // 3.4 s and is done by 4.4 s.
    EXPECT_TRUE(box->watchvideobtn->ActiveSelf());
    EXPECT_EQ(box->watchvideobtn->LocalScale(), engine::Vec3(1.0f));
    Seconds(1.4f);
    const float pulsed = box->watchvideobtn->LocalScale().x;
    EXPECT_GT(pulsed, 1.0f);
    EXPECT_EQ(box->continuebtn->LocalScale().x, 0.0f);  // 2.4 s: still waiting
    Seconds(1.0f);
    EXPECT_GT(box->continuebtn->LocalScale().x, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(box->continuebtn->LocalScale(), engine::Vec3(1.0f, 1.0f, 0.0f));
    // The pulse works on the width and height; depth stays at 1.
    EXPECT_EQ(box->watchvideobtn->LocalScale().z, 1.0f);
}

TEST_F(ChesBoxTest, WithoutAReadyVideoTheOfferStaysHiddenAndContinueStillGrowsIn) {
    // Must be changed after the fixture has run, because its constructor marks a video as ready.
    videos->isDownloaded = false;
    Show();
    for (int claim = 0; claim < 3; ++claim) {
        OpenAndClaim(claim);
    }
    Seconds(1.0f);
    EXPECT_FALSE(box->watchvideobtn->ActiveSelf());
    EXPECT_FALSE(box->KeysParent->ActiveSelf());
    // 4.5 s after the third claim, past the time at which both the pulse and the growth show in
    // the test with a video.
    Seconds(3.5f);
    EXPECT_FALSE(box->watchvideobtn->ActiveSelf());
    EXPECT_EQ(box->watchvideobtn->LocalScale(), engine::Vec3(1.0f)) << "no pulse";
    EXPECT_EQ(box->continuebtn->LocalScale(), engine::Vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(ChesBoxTest, TheStoredRowOfKeysIsSpentByTheFirstChestOpenedNotByShowingThePage) {
    InGameController::SetKeys(3);
    Show();
    // Hiding and showing again starts a second cycle without a chest being opened, which must not
    // cost any keys.
    page->SetActive(false);
    Show();
    EXPECT_EQ(InGameController::Keys(), 3) << "leaving without a chest keeps the keys";
    OpenAndClaim(0);
    // The first chest takes the whole stored row, from 3 to 0, rather than one key per chest. The
    // second chest then finds 0 and must not push the count below it.
    EXPECT_EQ(InGameController::Keys(), 0);
    OpenAndClaim(1);
    EXPECT_EQ(InGameController::Keys(), 0);
}

TEST_F(ChesBoxTest, AfterTheThreeKeysFurtherChestsDoNotOpen) {
    Show();
    for (int claim = 0; claim < 3; ++claim) {
        OpenAndClaim(claim);
    }
    const int coins = InGameController::Coins();
    // Chest 3 has not been opened yet, so the refusal comes from the spent keys and not from the
    // chest's own state.
    box->OpenChest(3);
    Seconds(3.0f);
    EXPECT_TRUE(ClosedShown(3));
    EXPECT_FALSE(box->GifBox->ActiveSelf());
    EXPECT_EQ(InGameController::Coins(), coins);
}

// The tap that opens a chest starts the reveal; the ticks of the reveal, the claim and the
// offer that follows it run on what the tap set up.
TEST_F(ChesBoxTest, TheTicksOfARevealAndItsClaimAllocateNothing) {
    // The shipped scenes run tweens from their first tick; this small one gets its tween runner
    // from a first tween here rather than from the offer in the middle of the count.
    engine::Tweens::Start(engine::TweenRequest::LocalScale(page, engine::Vec3(1.0f)));
    Show();
    Seconds(1.0f);
    for (const int chest : {0, 1, 2}) {
        SCOPED_TRACE(chest);
        box->OpenChest(chest);
        // The count starts after the tap, because setting up the reveal may allocate. The four
        // seconds that follow cover the three up to the claim and one more, in which the offer
        // appears after the third chest.
        quiver::testing::AllocationCounter allocations;
        Seconds(4.0f);
        EXPECT_EQ(allocations.count(), 0u);
        EXPECT_TRUE(ContentShown(chest));
    }
}

TEST_F(ChesBoxTest, ATapDuringARevealIsIgnored) {
    Show();
    box->OpenChest(0);
    // Arrives in the same tick as the first tap. It must change neither the chest being claimed
    // nor the number of claims, so ClaimIndex ends at 1 and ChestBoxIndex at 0.
    box->OpenChest(1);
    Seconds(3.0f);
    EXPECT_TRUE(ClosedShown(1));
    EXPECT_EQ(box->ClaimIndex, 1);
    EXPECT_EQ(box->ChestBoxIndex, 0);
}

TEST_F(ChesBoxTest, ThreeMoreKeysSetTheStoredCountToThreeAndStartOver) {
    // The count is set, not added to: with 2 or 7 stored, adding would give 5 or 10 if the chests
    // had left the keys alone.
    for (const int stored : {0, 2, 7}) {
        SCOPED_TRACE(stored);
        InGameController::SetKeys(stored);
        // From the second pass on, the page is still active, and Show() alone would not activate
        // it again.
        page->SetActive(false);
        Show();
        OpenAndClaim(0);
        OpenAndClaim(1);
        box->Get3MoreKeysSuccess();
        EXPECT_EQ(InGameController::Keys(), 3);
        // Reads the stored value directly, so a count kept only in memory would fail.
        EXPECT_EQ(engine::Prefs::GetInt(kKeysKey, 0), 3);
        EXPECT_EQ(box->ClaimIndex, 0);
        EXPECT_TRUE(ClosedShown(0));
        EXPECT_FALSE(ContentShown(1));
        EXPECT_THAT(KeyFills(), ElementsAre(true, true, true));
        EXPECT_EQ(box->continuebtn->LocalScale(), engine::Vec3(0.0f));
    }
}

// This gift uses the same box and the same timing of two seconds plus one, but the amount goes to
// the log instead of the balance. Coins, keys, the claim index and the chests must stay as they
// were.
TEST_F(ChesBoxTest, TheLevelCompleteGiftShowsAnAmountAndTouchesNothingElse) {
    Show();
    InGameController::SetCoins(300);
    InGameController::SetKeys(1);
    box->PrepareLevelComGift();
    EXPECT_TRUE(box->GifBox->ActiveSelf());
    EXPECT_EQ(Amount(Card()), std::to_string(box->GiftAmount));
    EXPECT_EQ(Amount(Chest(0)->Child(0)), "");
    Seconds(2.0f);
    EXPECT_TRUE(Card()->ActiveSelf());
    Seconds(1.0f);
    EXPECT_FALSE(box->GifBox->ActiveSelf());
    EXPECT_FALSE(Card()->ActiveSelf());
    // The flag has to be down again by the end, as it marks this kind of gift and the box is
    // shared with the chests.
    EXPECT_FALSE(box->isCompleteGift);
    EXPECT_TRUE(log.Contains("Completed claim:" + std::to_string(box->GiftAmount)));
    EXPECT_EQ(InGameController::Coins(), 300);
    EXPECT_EQ(InGameController::Keys(), 1);
    EXPECT_EQ(box->ClaimIndex, 0);
    EXPECT_THAT(KeyFills(), ElementsAre(true, true, true));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ClosedShown(i)) << i;
    }
}

TEST_F(ChesBoxTest, ContinueClosesTheBoxAndShowsTheLevelCompletePage) {
    Show();
    box->ContinueClick();
    const auto& pages = UIManager::main->pages;
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_TRUE(pages[UIManager::kCompletePage]->ActiveSelf());
    EXPECT_FALSE(pages[UIManager::kInGamePage]->ActiveSelf());
}

TEST_F(ChesBoxTest, AGiftNeverWrapsAFullBalance) {
    Show();
    // Even the smallest gift is too large for an int here: 2147483600 + 50 is 3 above 2147483647,
    // so the balance must stop at that maximum.
    InGameController::SetCoins(2147483600);
    OpenAndClaim(0);
    EXPECT_EQ(InGameController::Coins(), 2147483647);
}

TEST(ChesBoxPictureTest, DecideImgSplitsAt150And300) {
    // Both limits belong to the lower picture: 150 still gives 0 and 151 gives 1, while 300 gives
    // 1 and 301 gives 2. Negative amounts fall into the first group.
    const struct {
        int num;
        int picture;
    } cases[] = {{-5, 0}, {0, 0}, {150, 0}, {151, 1}, {300, 1}, {301, 2}, {20000, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChesBox::DecideImg(c.num), c.picture) << c.num;
    }
}

// Gives these tests the log without building the chest page.
class RandomListTest : public quiver::testing::LevelFixture {};

TEST_F(RandomListTest, EveryNumberOfTheRangeOnceInRandomOrderAndLogged) {
    std::vector<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the run repeatable, so the check on the number of orders cannot fail by
        // chance from one run to the next.
        engine::Random::Seed(seed);
        log.lines.clear();
        const std::vector<int> list = ChesBox::GenerateRandomList(1, 3);
        EXPECT_THAT(list, UnorderedElementsAre(1, 2, 3));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "uniq" + std::to_string(list[0]) + std::to_string(list[1]) +
                                    std::to_string(list[2]));
        if (std::find(orders.begin(), orders.end(), list) == orders.end()) {
            orders.push_back(list);
        }
    }
    // Three numbers have 3! = 6 orders, and the forty seeds together must produce each of them.
    EXPECT_EQ(orders.size(), 6u);

    // The range includes both ends, so 5 to 5 gives one number. With min above max the list is
    // empty, yet the log line is still written, as a bare "uniq".
    const struct {
        int min;
        int max;
        std::vector<int> list;
        const char* line;
    } cases[] = {{5, 5, {5}, "uniq5"}, {3, 1, {}, "uniq"}, {-1, -1, {-1}, "uniq-1"}};
    for (const auto& c : cases) {
        log.lines.clear();
        EXPECT_EQ(ChesBox::GenerateRandomList(c.min, c.max), c.list);
        EXPECT_THAT(log.lines, ElementsAre(c.line));
    }
}

}  // namespace
}  // namespace quiver::game
