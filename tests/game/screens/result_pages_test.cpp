/*
 * Checks the level-complete and level-fail pages on scenes built by hand: key marks, the coin
 * payout, the staggered entrance of the parts and leaving by a reload. BeginComplete wires an
 * LComplete page while it is hidden, starts the scene and then shows the page; the fail test
 * follows the same order itself. Coins, earned coins and the paused flag are static, so tests set
 * the ones they depend on before acting.
 */
#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "engine/ui/button.h"
#include "game/level/level_fixture.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/l_complete.h"
#include "game/screens/l_fail.h"

namespace quiver::game {
namespace {

using engine::Vec3;

class ResultPagesTest : public quiver::testing::LevelFixture {
  protected:
    LComplete& BeginComplete() {
        engine::Scene& scene = NewScene("GamePlay");
        page = scene.CreateNode("Complete");
        // Stays hidden until the slots, elements and button are wired and the scene has begun, so
        // that showing it starts the entrance with everything in place.
        page->SetActive(false);
        auto* complete = page->AddComponent<LComplete>();
        engine::Node* slots[3];
        for (int i = 0; i < 3; ++i) {
            slots[i] = scene.CreateNode("Key" + std::to_string(i), page);
            // Has to be the slot's first child, because Marks reads Child(0).
            scene.CreateNode("Mark", slots[i]);
            complete->elements.emplace_back(slots[i]);
        }
        complete->key1 = slots[0];
        complete->key2 = slots[1];
        complete->key3 = slots[2];
        complete->doublerew = scene.CreateNode("Double", page)->AddComponent<engine::Button>();
        BeginScene();
        page->SetActive(true);
        return *complete;
    }
    std::vector<bool> Marks(const LComplete& complete) const {
        return {complete.key1->Child(0)->ActiveSelf(), complete.key2->Child(0)->ActiveSelf(),
                complete.key3->Child(0)->ActiveSelf()};
    }

    engine::Node* page = nullptr;
};

TEST_F(ResultPagesTest, KeysMarkAfterTheTable) {
    LComplete& complete = BeginComplete();
    EXPECT_EQ(LComplete::Instance.Get(), &complete);
    // Only 1 to 3 mark keys, filling from the first slot. The counts 0, 4 and -1 fall outside that
    // range and leave every mark off.
    const std::pair<int, std::vector<bool>> table[] = {
        {1, {true, false, false}},  {2, {true, true, false}},   {3, {true, true, true}},
        {0, {false, false, false}}, {4, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const auto& [no, marks] : table) {
        // Turns all three marks on first, so each row also proves that the second call clears
        // marks: going from 3 to 1 must switch two off.
        complete.ShowNoOfKeys(3);
        complete.ShowNoOfKeys(no);
        EXPECT_EQ(Marks(complete), marks) << no;
    }
}

TEST_F(ResultPagesTest, TheRewardIsPaidOnceOrDoubledOnce) {
    struct Case {
        const char* name;
        bool doubled;
        bool buttonOff;  // the scene leaves the button's component disabled
        int balance;
        int paid;
    };
    // With 30 earned, continuing alone gives 100 + 30 = 130 and doubling gives 100 + 60 = 160.
    // Near the top the sum stops at 2147483647, the largest 32-bit signed value, instead of
    // wrapping: 2147483640 + 30 would pass it by 23.
    for (const Case c : {Case{"continue alone", false, false, 100, 130},
                         Case{"doubled, then continue", true, false, 100, 160},
                         Case{"button left disabled", false, true, 100, 100},
                         // A balance edited by hand to the top stays there.
                         Case{"continue at the top", false, false, 2147483640, 2147483647},
                         Case{"doubled at the top", true, false, 2147483620, 2147483647}}) {
        InGameController::SetCoins(c.balance);
        InGameController::levelearnedcoins = 30;
        LComplete& complete = BeginComplete();
        // The button's enabled state gates the payout: when it is off, continuing hides the page
        // but leaves the balance at 100.
        complete.doublerew->SetEnabled(!c.buttonOff);
        if (c.doubled) {
            complete.OnDoubleRewardSuccess();
            EXPECT_FALSE(complete.doublerew->interactable);
        }
        // Runs after a doubled reward too. A total of 160 and not 190 shows that continuing adds
        // no further single reward.
        complete.OnContinueClick();
        EXPECT_EQ(InGameController::Coins(), c.paid) << c.name;
        EXPECT_FALSE(page->ActiveSelf()) << c.name;
    }
}

TEST_F(ResultPagesTest, ElementsPopInAndLeavingReloadsWithoutSideEffects) {
    LComplete& complete = BeginComplete();
    EXPECT_EQ(complete.elements[0]->LocalScale(), Vec3(0.0f, 0.0f, 1.0f));
    // Ten ticks are about 0.167 s, just under the gap of 0.17 s, so the second element has not
    // begun while the first is already growing.
    Tick(10);  // 0.17 s apart
    EXPECT_GT(complete.elements[0]->LocalScale().x, 0.0f);
    EXPECT_EQ(complete.elements[1]->LocalScale().x, 0.0f);
    Tick(60);
    EXPECT_GT(complete.elements[2]->LocalScale().x, 0.0f);

    // Sets a paused flag and a stored level that would reveal a change, since leaving the page
    // must alter neither and must send no app event.
    GameManager::paused = true;
    engine::Prefs::SetInt("ShootLevel", 4);
    const std::uint64_t loads = engine.LoadCount();
    complete.OnNextLevelClick();
    // The click only asks for the reload; the count is read after one tick, by which time the
    // scene has been loaded exactly once more.
    Tick();
    EXPECT_EQ(engine.LoadCount(), loads + 1);
    EXPECT_EQ(engine.scene()->name(), "GamePlay");
    EXPECT_TRUE(GameManager::paused);
    EXPECT_EQ(engine::Prefs::GetInt("ShootLevel", 0), 4);
    EXPECT_TRUE(appEvents.events.empty());
}

TEST_F(ResultPagesTest, TheFailPagePopsItsItemsInAndPlaysAgainByReloading) {
    engine::Scene& scene = NewScene("GamePlay");
    page = scene.CreateNode("Fail");
    page->SetActive(false);
    auto* fail = page->AddComponent<LFail>();
    fail->Items = {scene.CreateNode("Title", page), scene.CreateNode("Again", page)};
    BeginScene();
    page->SetActive(true);
    EXPECT_EQ(LFail::Instance.Get(), fail);
    EXPECT_EQ(fail->Items[1]->LocalScale(), Vec3(0.0f, 0.0f, 1.0f));
    // Eleven ticks are about 0.183 s, enough for the second item to have started growing.
    Tick(11);
    EXPECT_GT(fail->Items[1]->LocalScale().x, 0.0f);
    const std::uint64_t loads = engine.LoadCount();
    fail->OnPlayAgainClick();
    Tick();
    EXPECT_EQ(engine.LoadCount(), loads + 1);
    EXPECT_TRUE(appEvents.events.empty());
}

}  // namespace
}  // namespace quiver::game
