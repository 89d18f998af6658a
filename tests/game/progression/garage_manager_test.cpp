/*
 * Exercises the garage page, where bows are previewed, bought and chosen, through the same calls
 * its buttons would make. A tap previews a bow's model; on a locked bow it also buys when the
 * coins suffice, and on an owned bow it chooses. Ownership is a string with one character per bow,
 * kept in Prefs beside the chosen index, and coins go through InGameController. Each test calls
 * Build() first and then Show(), because activating the page is what refreshes icons, prices and
 * the model. Tests that loop over stored values open a fresh in-memory store before building
 * again.
 */
#include "game/progression/garage_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "engine/ui/text.h"
#include "game/common/prefs_keys.h"
#include "game/enemies/bow_rotator.h"
#include "game/level/level_fixture.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"
#include "support/allocation_counter.h"

namespace quiver::game {
namespace {

using engine::Node;
using engine::Prefs;

// Twenty characters for fifteen bows: the garage uses indices 0 to 14 and carries the rest along
// unchanged.
constexpr const char* kFirstStart = "10000000000000000000";

/// A garage page built as the scene lays it out: fifteen icons (frame, art, lock badge with
/// price tag and owned mark), two dots with fills, fifteen models, two arrows and a coin label.
class GarageTest : public quiver::testing::LevelFixture {
  protected:
    GarageManager& Build(int icons = GarageManager::kBowCount) {
        engine::Scene& scene = NewScene("Menu");
        page = scene.CreateNode("Garage");
        // Inactive before the component is added, so nothing counts as shown until the test calls
        // Show().
        page->SetActive(false);
        garage = page->AddComponent<GarageManager>();
        Node* strip = scene.CreateNode("Strip", page);
        Node* iconPanel = scene.CreateNode("Icons", strip);
        for (int i = 0; i < icons; ++i) {
            Node* icon = scene.CreateNode("Icon" + std::to_string(i), iconPanel);
            // The order of children is what IconPart relies on: 0 frame, 1 art, 2 badge, and
            // inside the badge 0 price and 1 owned mark.
            scene.CreateNode("Frame", icon)->SetActive(false);
            scene.CreateNode("Art", icon);
            Node* badge = scene.CreateNode("Badge", icon);
            scene.CreateNode("Price", badge)->AddComponent<engine::Text>();
            scene.CreateNode("Owned", badge);
        }
        Node* dots = scene.CreateNode("Dots", page);
        for (const char* dot : {"Dot0", "Dot1"}) {
            scene.CreateNode("Fill", scene.CreateNode(dot, dots));
        }
        Node* models = scene.CreateNode("Bows3d", page);
        for (int i = 0; i < GarageManager::kBowCount; ++i) {
            scene.CreateNode("Bow" + std::to_string(i), models)->SetActive(i == 0);
        }
        garage->iconpanel = iconPanel;
        garage->mdots = dots;
        garage->bows3d = models;
        garage->rightmove = scene.CreateNode("Right", page);
        garage->leftmove = scene.CreateNode("Left", page);
        garage->displaycoins = scene.CreateNode("Coins", page)->AddComponent<engine::Text>();
        garage->missingcoins = scene.CreateNode("Missing", page)->AddComponent<engine::Text>();
        // Comes last, so that the references assigned above are in place when the scene starts.
        BeginScene();
        return *garage;
    }
    void Show() { page->SetActive(true); }
    // Stands for leaving the garage and coming back; activating a page that is already active
    // would not count as a new showing.
    void Reshow() {
        page->SetActive(false);
        page->SetActive(true);
    }

    Node* IconPart(int bow, std::size_t child) const {
        return garage->iconpanel->Child(static_cast<std::size_t>(bow))->Child(child);
    }
    bool FrameShown(int bow) const { return IconPart(bow, 0)->ActiveSelf(); }
    Node* PriceTag(int bow) const { return IconPart(bow, 2)->Child(0); }
    Node* OwnedMark(int bow) const { return IconPart(bow, 2)->Child(1); }
    std::string Price(int bow) const { return PriceTag(bow)->GetComponent<engine::Text>()->text; }
    std::string CoinLabel() const { return garage->displaycoins->text; }
    // Returns the index of the visible model, or -1 if none is visible. A second visible model
    // fails the test without stopping it, and the higher index is returned.
    int ModelShown() const {
        int shown = -1;
        for (std::size_t i = 0; i < garage->bows3d->ChildCount(); ++i) {
            if (garage->bows3d->Child(i)->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "more than one bow model shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    // The fallback "absent" separates a lock string that was never written from one that was
    // written with any content.
    static std::string Locks() { return Prefs::GetString(kBowLockKey, "absent"); }

    Node* page = nullptr;
    GarageManager* garage = nullptr;
};

TEST_F(GarageTest, FirstStartOwnsAndChoosesBowZeroAndPricesTheRest) {
    Build();
    Show();
    EXPECT_TRUE(FrameShown(0));
    EXPECT_FALSE(PriceTag(0)->ActiveSelf());
    EXPECT_TRUE(OwnedMark(0)->ActiveSelf());
    for (int bow = 1; bow < GarageManager::kBowCount; ++bow) {
        SCOPED_TRACE(bow);
        EXPECT_FALSE(FrameShown(bow));
        EXPECT_TRUE(PriceTag(bow)->ActiveSelf());
        EXPECT_FALSE(OwnedMark(bow)->ActiveSelf());
        // Prices rise by 500 per bow, from 500 for bow 1 to 7000 for bow 14.
        EXPECT_EQ(Price(bow), std::to_string(500 * bow));
    }
    EXPECT_EQ(CoinLabel(), "0");
    EXPECT_EQ(garage->bowstatus, kFirstStart);
    EXPECT_EQ(GarageManager::currentbow(), 0);
}

TEST_F(GarageTest, ATapOnALockedBowBuysItWhenAffordableAndAlwaysPreviewsIt) {
    // Each row is one tap on a fresh garage. Bow 3 costs 3 * 500 = 1500, so 1600 coins leave 100;
    // 500 coins for bow 1 leave exactly 0, and 499 are too few. A purchase changes one character:
    // with bow 14 the ones at 16, 18 and 19 stay, "1" is filled up to twenty characters, and a
    // string of 22 keeps its length.
    const struct {
        const char* name;
        const char* storedLocks;  // nullptr: a first start
        int coins;
        int bow;
        const char* locksAfter;  // "absent": storage untouched
        int coinsAfter;
        const char* logLine;  // nullptr: nothing bought
    } cases[] = {
        {"1600 buys bow 3", nullptr, 1600, 3, "10010000000000000000", 100,
         "After::10010000000000000000 inded is:3"},
        {"a balance equal to the price", nullptr, 500, 1, "11000000000000000000", 0,
         "After::11000000000000000000 inded is:1"},
        {"too few coins only previews", nullptr, 499, 1, "absent", 499, nullptr},
        {"a negative balance buys nothing", nullptr, -50, 1, "absent", -50, nullptr},
        {"the unsold tail survives", "10000000000000001011", 7000, 14, "10000000000000101011", 0,
         "After::10000000000000101011 inded is:14"},
        {"a short string is padded", "1", 1000, 2, "10100000000000000000", 0,
         "After::10100000000000000000 inded is:2"},
        {"a long string keeps its tail", "1000000000000000000011", 500, 1, "1100000000000000000011",
         0, "After::1100000000000000000011 inded is:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, opened before the locks and coins are set; otherwise a
        // purchase from the row before would still count.
        Prefs::OpenInMemory();
        log.lines.clear();
        if (c.storedLocks != nullptr) {
            Prefs::SetString(kBowLockKey, c.storedLocks);
        }
        InGameController::SetCoins(c.coins);
        Build();
        Show();
        garage->OnIconClick(c.bow);
        EXPECT_EQ(ModelShown(), c.bow);
        // A tap that buys nothing must not write the default lock string either, so storage still
        // reads "absent".
        EXPECT_EQ(Locks(), c.locksAfter);
        EXPECT_EQ(InGameController::Coins(), c.coinsAfter);
        EXPECT_EQ(CoinLabel(), std::to_string(c.coinsAfter));
        // Where no purchase is expected, the search is for the bare prefix "After::", so a
        // purchase line for any bow would fail the row.
        EXPECT_EQ(log.Contains(c.logLine != nullptr ? c.logLine : "After::"), c.logLine != nullptr);
        // Buying does not choose: the first bow stays chosen.
        EXPECT_EQ(GarageManager::currentbow(), 0);
        EXPECT_TRUE(FrameShown(0));
        const bool bought = c.logLine != nullptr;
        EXPECT_EQ(OwnedMark(c.bow)->ActiveSelf(), bought);
        EXPECT_EQ(PriceTag(c.bow)->ActiveSelf(), !bought);
    }
}

TEST_F(GarageTest, ASecondTapOnAnOwnedBowChoosesItAndTheChoiceIsStored) {
    InGameController::SetCoins(1600);
    Build();
    Show();
    garage->OnIconClick(3);
    // The first tap paid 1500 and left bow 0 chosen; this one finds bow 3 owned, so it chooses and
    // costs nothing, and the balance stays at 100.
    garage->OnIconClick(3);
    EXPECT_EQ(GarageManager::currentbow(), 3);
    EXPECT_EQ(Prefs::GetInt(kBowKey, -1), 3);
    for (int bow = 0; bow < GarageManager::kBowCount; ++bow) {
        EXPECT_EQ(FrameShown(bow), bow == 3) << bow;
    }
    EXPECT_EQ(InGameController::Coins(), 100);
    // Back to the first bow: owned, so chosen at once and nothing paid.
    garage->OnIconClick(0);
    EXPECT_EQ(GarageManager::currentbow(), 0);
    EXPECT_EQ(ModelShown(), 0);
    EXPECT_EQ(InGameController::Coins(), 100);
}

TEST_F(GarageTest, AnyCharacterButZeroCountsAsOwned) {
    // Only '0' means locked, so the 'x' at index 1 makes bow 1 owned, and a single tap chooses it.
    Prefs::SetString(kBowLockKey, "1x000000000000000000");
    Build();
    Show();
    EXPECT_TRUE(OwnedMark(1)->ActiveSelf());
    garage->OnIconClick(1);
    EXPECT_EQ(GarageManager::currentbow(), 1);
}

TEST_F(GarageTest, AChosenBowOutsideTheGarageReadsAsTheFirstBow) {
    // 15 is the first index past the last bow, 20 lies further out, and -3 covers the negative
    // side.
    for (const int stored : {15, 20, -3}) {
        SCOPED_TRACE(stored);
        Prefs::OpenInMemory();
        Prefs::SetInt(kBowKey, stored);
        Build();
        Show();
        EXPECT_EQ(GarageManager::currentbow(), 0);
        EXPECT_TRUE(FrameShown(0));
        EXPECT_EQ(Prefs::GetInt(kBowKey, 0), stored);  // kept as stored until a choice
    }
}

TEST_F(GarageTest, FewerIconsThanBowsAreNoProblem) {
    // The chosen bow 12 has no icon among the ten, so showing the page must cope with a choice it
    // cannot frame.
    Prefs::SetInt(kBowKey, 12);
    Build(10);
    Show();
    EXPECT_EQ(Price(9), "4500");
    // Previewing depends on the models, not on the icons, so a bow without an icon can still be
    // shown.
    garage->OnIconClick(12);
    EXPECT_EQ(ModelShown(), 12);
    garage->OnIconClick(15);  // a binding past the garage is ignored with a log line
    EXPECT_EQ(ModelShown(), 12);
    EXPECT_TRUE(log.Contains("GarageManager: no bow 15"));
}

TEST_F(GarageTest, UnlockAllShowsOnlyAtTheNextShowing) {
    Build();
    Show();
    garage->UnlockAll();
    // The string is filled over its full twenty characters, beyond the fifteen bows. The icons
    // still show their old prices, because they are refreshed on showing.
    EXPECT_EQ(Locks(), "11111111111111111111");
    EXPECT_TRUE(PriceTag(5)->ActiveSelf());
    Reshow();
    for (int bow = 0; bow < GarageManager::kBowCount; ++bow) {
        EXPECT_TRUE(OwnedMark(bow)->ActiveSelf()) << bow;
        EXPECT_FALSE(PriceTag(bow)->ActiveSelf()) << bow;
    }
}

TEST_F(GarageTest, PageArrowsSlideTheStripAndTheGarageReopensOnTheLastPage) {
    Build();
    Show();
    // The fixture never assigns mainpanel; the garage fills it in itself, and it must be the
    // parent of the icon panel, since that is the node that slides.
    Node& strip = *garage->mainpanel;
    EXPECT_EQ(strip.name(), "Strip");
    // Only id 0 leads to the first page, at x = 533; 1, 7 and -1 all lead to the second, at x =
    // -533. The last row starts from the second page and must stay there.
    const struct {
        int id;
        float x;
        int page;
    } cases[] = {{1, -533.0f, 1}, {0, 533.0f, 0}, {7, -533.0f, 1}, {-1, -533.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Marks y and z with values of their own, so a slide that resets anything besides x is
        // noticed.
        strip.SetLocalPosition({strip.LocalPosition().x, 40.0f, 2.0f});
        garage->NextPanelClick(c.id);
        Tick(31);  // half a second and a tick
        EXPECT_FLOAT_EQ(strip.LocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(strip.LocalPosition().y, 40.0f);
        EXPECT_FLOAT_EQ(strip.LocalPosition().z, 2.0f);
        EXPECT_EQ(garage->panel, c.page);
        EXPECT_EQ(garage->rightmove->ActiveSelf(), c.page == 0);
        EXPECT_EQ(garage->leftmove->ActiveSelf(), c.page == 1);
        EXPECT_EQ(garage->mdots->Child(0)->Child(0)->ActiveSelf(), c.page == 0);
        EXPECT_EQ(garage->mdots->Child(1)->Child(0)->ActiveSelf(), c.page == 1);
    }
    // The last row left the garage on the second page, and showing it again must slide back to
    // that page.
    Reshow();
    Tick(31);
    EXPECT_FLOAT_EQ(strip.LocalPosition().x, -533.0f);
    EXPECT_TRUE(garage->leftmove->ActiveSelf());
}

TEST_F(GarageTest, EveryModelSpinsAndShowingShowsTheChosenBow) {
    Build();
    Show();
    for (std::size_t i = 0; i < garage->bows3d->ChildCount(); ++i) {
        // The fixture adds no rotators, so finding one on each model shows that the garage
        // attaches them.
        EXPECT_NE(garage->bows3d->Child(i)->GetComponent<BowRotator>(), nullptr) << i;
    }
    // With no coins, this tap is a preview only: bow 4 stays locked and bow 0 stays chosen, which
    // is why the next showing returns to model 0.
    garage->OnIconClick(4);
    Node& model = *garage->bows3d->Child(4);
    const engine::Quat before = model.LocalRotation();
    Tick(10);
    EXPECT_NE(model.LocalRotation(), before);
    Reshow();
    EXPECT_EQ(ModelShown(), 0) << "the chosen bow, not the one last looked at";
    InGameController::SetCoins(500);
    // The 500 coins pay for bow 1 on the first tap and the second tap chooses it. The tap on bow 6
    // is again only a preview, so the last showing must return to bow 1.
    garage->OnIconClick(1);
    garage->OnIconClick(1);
    garage->OnIconClick(6);
    Reshow();
    EXPECT_EQ(ModelShown(), 1);
}

TEST_F(GarageTest, AnUnaffordableBowSaysHowManyCoinsAreMissing) {
    Build();
    InGameController::SetCoins(1200);
    Show();
    const Node& line = garage->missingcoins->node();
    EXPECT_FALSE(line.ActiveSelf());
    // Bow 5 costs 2500, so with 1200 coins 1300 are missing. For bow 14 it is 7000 - 1200 = 5800.
    garage->OnIconClick(5);
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(garage->missingcoins->text, "1300 MORE COINS NEEDED");
    garage->OnIconClick(0);
    EXPECT_FALSE(line.ActiveSelf()) << "an owned bow needs nothing";
    garage->OnIconClick(14);
    EXPECT_EQ(garage->missingcoins->text, "5800 MORE COINS NEEDED");
    // Bow 2 costs 1000 and is bought, which hides the line and leaves 200 coins.
    garage->OnIconClick(2);
    EXPECT_FALSE(line.ActiveSelf()) << "bought";
    EXPECT_EQ(InGameController::Coins(), 200);
    // Brings the line up once more, so that the check after Reshow() tests the hiding on showing
    // and not the purchase before it.
    garage->OnIconClick(14);
    Reshow();
    EXPECT_FALSE(line.ActiveSelf());
}

TEST_F(GarageTest, ABoughtBowsIconSwellsAndSettlesBackAndAFailedPurchaseDoesNot) {
    Build();
    InGameController::SetCoins(600);
    Show();
    // Waits out the movement that showing the page starts, before the resting scale is taken for
    // comparison.
    Tick(40);  // the strip's slide has ended
    const engine::Vec3 rest = garage->iconpanel->Child(1)->LocalScale();
    garage->OnIconClick(1);
    // No tick runs between the tap and this check, so the icon must swell at the tap itself.
    EXPECT_GT(garage->iconpanel->Child(1)->LocalScale().x, rest.x * 1.2f) << "bought";
    // Only 600 - 500 = 100 coins are left, far below 7000, so this purchase fails and its icon
    // must keep its size.
    garage->OnIconClick(14);
    EXPECT_FLOAT_EQ(garage->iconpanel->Child(14)->LocalScale().x, rest.x) << "out of reach";
    Tick(40);
    EXPECT_NEAR(garage->iconpanel->Child(1)->LocalScale().x, rest.x, 1e-4f);
    EXPECT_NEAR(garage->iconpanel->Child(1)->LocalScale().y, rest.y, 1e-4f);
}

TEST_F(GarageTest, ASpinningGarageFrameAllocatesNothing) {
    Build();
    Show();
    // Done before the counter exists, because the tap may allocate; the count then covers 60 ticks
    // of a page at rest.
    garage->OnIconClick(2);
    Tick(40);  // the slide has ended; only the models turn
    quiver::testing::AllocationCounter allocations;
    Tick(60);
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace quiver::game
