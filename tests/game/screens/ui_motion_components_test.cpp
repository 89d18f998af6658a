/*
 * Tests two scene components in small scenes built in code: a panel animation that slides or pops
 * in, and a strip of pages turned by swipes. Each test starts from a builder, Panel or Strip,
 * which sets up the component before the scene begins and keeps its node in the fixture for later
 * checks. The tests advance time with Tick, and their counts work out at 60 ticks a second, so a
 * delay of 0.5 s is 30 ticks.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/page_swiper.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_animation.h"

namespace quiver::game {
namespace {

using engine::Vec2;
using engine::Vec3;

class UiMotionTest : public testing::ScreensFixture {
  protected:
    engine::Node* UiNode(engine::Scene& scene, const char* name, engine::Node* parent,
                         Vec2 anchored) {
        engine::Node* node = scene.CreateNode(name, parent);
        auto* layout = node->AddComponent<engine::RectTransform>();
        layout->sizeDelta = {200.0f, 100.0f};
        layout->anchoredPosition = anchored;
        return node;
    }
    engine::Node* CanvasNode(engine::Scene& scene) {
        engine::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        return canvas;
    }
    // Builds a new scene on every call and repoints `panel`, so a loop can try one setting after
    // another; a reference from an earlier call belongs to the earlier scene.
    UIAnimation& Panel(MoveAxis axis, float outValue, float delay) {
        engine::Scene& scene = NewScene("Menu");
        panel = UiNode(scene, "Panel", CanvasNode(scene), {10.0f, 20.0f});
        // A resting scale other than one shows that a popup grows back to the node's own scale.
        panel->SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* motion = panel->AddComponent<UIAnimation>();
        // Set before BeginScene, because the tests expect the start position or scale to be in
        // place before any tick.
        motion->Axis = axis;
        motion->OutValue = outValue;
        motion->delay = delay;
        BeginScene();
        return *motion;
    }
    Vec2 Anchored() const {
        return panel->GetComponent<engine::RectTransform>()->CurrentAnchoredPosition();
    }

    engine::Node* panel = nullptr;
};

TEST_F(UiMotionTest, SlidesStartOffTheRestingPlaceAlongTheirAxis) {
    struct Case {
        MoveAxis axis;
        float outValue;
        Vec2 start;
    };
    // Each start is the resting place (10, 20) moved against the direction of travel: right with
    // 300 starts at 10 - 300 = -290.
    const Case cases[] = {
        {MoveAxis::down, 0.0f, {10.0f, 1120.0f}},  // 0 in the scene reads as 1100
        {MoveAxis::up, 500.0f, {10.0f, -480.0f}},
        {MoveAxis::right, 300.0f, {-290.0f, 20.0f}},
        {MoveAxis::left, 300.0f, {310.0f, 20.0f}},
        {MoveAxis::left, -300.0f, {-290.0f, 20.0f}},  // negative: the opposite side
    };
    for (const Case& c : cases) {
        UIAnimation& motion = Panel(c.axis, c.outValue, 0.0f);
        EXPECT_EQ(motion.OutPos, c.start);
        EXPECT_EQ(motion.Inpos, Vec2(10.0f, 20.0f));
        EXPECT_EQ(Anchored(), c.start);
    }
}

TEST_F(UiMotionTest, ASlideArrivesAfterItsDelayAndFourTenths) {
    UIAnimation& motion = Panel(MoveAxis::down, 0.0f, 0.5f);
    Tick(30);
    EXPECT_EQ(Anchored(), motion.OutPos) << "still waiting out the delay";
    // 53 ticks in all, one short of 0.5 s + 0.4 s = 54 ticks, so the panel must still be moving.
    Tick(23);
    EXPECT_NE(Anchored(), motion.Inpos);
    Tick(1);
    EXPECT_EQ(Anchored(), motion.Inpos);
    // Out and back in on request; the node stays active.
    motion.OutAnim();
    Tick(54);
    EXPECT_EQ(Anchored(), motion.OutPos);
    EXPECT_TRUE(panel->ActiveSelf());
    motion.InAnim();
    Tick(54);
    EXPECT_EQ(Anchored(), motion.Inpos);
}

TEST_F(UiMotionTest, InAnimFromRestJumpsOutFirst) {
    UIAnimation& motion = Panel(MoveAxis::right, 400.0f, 0.0f);
    // Outlasts the 24 ticks of the slide, so the panel is at rest at x = 10.
    Tick(30);
    motion.InAnim();
    Tick();
    // The out position is 10 - 400 = -390. A slide begun from rest would still be near 10 after
    // one tick.
    EXPECT_LT(Anchored().x, -300.0f);
}

TEST_F(UiMotionTest, APopupIsInvisibleForItsDelayThenGrowsInHalfASecond) {
    UIAnimation& motion = Panel(MoveAxis::Popup, 0.0f, 0.3f);
    EXPECT_EQ(motion.scaleRef, Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(panel->LocalScale(), Vec3(0.0f));
    // 0.3 s is 18 ticks, and the scale must still be zero after the last of them.
    Tick(18);
    EXPECT_EQ(panel->LocalScale(), Vec3(0.0f));
    Tick(15);
    EXPECT_GT(panel->LocalScale().x, 0.0f);
    Tick(15);  // 0.3 + 0.5 s
    EXPECT_EQ(panel->LocalScale(), Vec3(2.0f, 2.0f, 1.0f));
    panel->SetActive(false);
    panel->SetActive(true);
    // No tick has run since the node was shown, so the reset has to happen on activation.
    EXPECT_EQ(panel->LocalScale(), Vec3(0.0f)) << "every showing pops in again";
}

class PageSwiperTest : public UiMotionTest {
  protected:
    // Builds a strip with three dots, one per page; the current page's dot is the one whose Mark
    // child is active. One tick runs before the swiper is returned, and tests then find dot 0
    // marked.
    PageSwiper& Strip(int screenWidth = 1080, int screenHeight = 1920) {
        engine::Input::SetScreenSize(screenWidth, screenHeight);
        engine::Scene& scene = NewScene("Menu");
        engine::Node* canvas = CanvasNode(scene);
        strip = UiNode(scene, "Strip", canvas, {0.0f, 0.0f});
        auto* swiper = strip->AddComponent<PageSwiper>();
        dots = scene.CreateNode("Dots", canvas);
        for (int i = 0; i < 3; ++i) {
            scene.CreateNode("Mark", scene.CreateNode("Dot", dots));
        }
        swiper->DotsParent = dots;
        BeginScene();
        Tick();
        return *swiper;
    }
    /// A swipe of `share` of the screen width, leftward when positive, released at once.
    void Swipe(PageSwiper& swiper, float share) {
        // With a share of 0.2 on a 1080-pixel screen the pointer goes from x = 540 to 324.
        const float width = static_cast<float>(engine::Input::ScreenWidth());
        const engine::PointerEvent event{
            {width * 0.5f, 500.0f}, {width * (0.5f - share), 500.0f}, {0.0f, 0.0f}};
        swiper.OnDrag(event);
        swiper.OnEndDrag(event);
    }
    // Returns the index of the dot whose mark is active, or -1 if there is none; a second active
    // mark fails the test.
    int MarkedDot() const {
        int marked = -1;
        for (int i = 0; i < 3; ++i) {
            if (dots->Child(i)->Child(0)->ActiveSelf()) {
                EXPECT_EQ(marked, -1) << "one dot at a time";
                marked = i;
            }
        }
        return marked;
    }

    engine::Node* strip = nullptr;
    engine::Node* dots = nullptr;
};

TEST_F(PageSwiperTest, ASwipeChangesPageFromAFifthOfTheScreenOn) {
    struct Case {
        float share;
        int page;
        // Null where the swipe must log nothing.
        const char* line;
    };
    // Exactly 0.2 turns the page, 0.6 still turns just one, and a rightward swipe on the first
    // page has nowhere to go.
    for (const Case c : {Case{0.19f, 0, nullptr}, Case{0.2f, 1, "right"}, Case{-0.19f, 0, nullptr},
                         Case{0.6f, 1, "right"}, Case{-0.3f, 0, nullptr}}) {
        PageSwiper& swiper = Strip();
        // Drops lines logged before the swipe, so the count below covers the swipe alone.
        log.lines.clear();
        Swipe(swiper, c.share);
        Tick(31);
        EXPECT_EQ(swiper.ScreenIndex, c.page) << c.share;
        EXPECT_EQ(strip->LocalPosition().x, -1080.0f * static_cast<float>(c.page)) << c.share;
        EXPECT_EQ(log.lines.size(), c.line ? 1u : 0u) << c.share;
        EXPECT_EQ(MarkedDot(), c.page);
    }
}

TEST_F(PageSwiperTest, TwoSwipesReachTheLastPageWhichHoldsAgainstAThird) {
    PageSwiper& swiper = Strip();
    EXPECT_EQ(MarkedDot(), 0);
    Swipe(swiper, 0.5f);
    Tick(31);
    Swipe(swiper, 0.5f);
    Tick(31);
    EXPECT_EQ(MarkedDot(), 2);
    EXPECT_EQ(swiper.panelLocation, Vec3(-2160.0f, 0.0f, 0.0f));
    // Page 2 is the last, so the index stays and the strip settles back to -2160.
    Swipe(swiper, 0.9f);
    Tick(31);
    EXPECT_EQ(swiper.ScreenIndex, 2);
    EXPECT_EQ(strip->LocalPosition().x, -2160.0f);
    Swipe(swiper, -0.5f);
    Tick(31);
    EXPECT_TRUE(log.Contains("left"));
    EXPECT_EQ(MarkedDot(), 1);
}

TEST_F(PageSwiperTest, TheStripFollowsAQuarterOfTheDrag) {
    PageSwiper& swiper = Strip();
    // 400 pixels to the left move the strip by 100; the 20 pixels of vertical movement have no
    // effect.
    swiper.OnDrag({{700.0f, 500.0f}, {300.0f, 520.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(strip->LocalPosition(), Vec3(-100.0f, 0.0f, 0.0f));
}

TEST_F(PageSwiperTest, SettlingTakesEasingSecondsStartingAndEndingSlowly) {
    PageSwiper& swiper = Strip();
    Swipe(swiper, 0.5f);
    const float start = -135.0f;  // where the drag left the strip
    Tick(3);
    const float early = strip->LocalPosition().x - start;
    Tick(11);  // halfway through the half second
    // The midpoint is due after 14 ticks and the landing after 29, one less than 15 and 30, which
    // fits a first step taken within the swipe itself.
    EXPECT_NEAR(strip->LocalPosition().x, (start - 1080.0f) * 0.5f, 0.01f);
    // At constant speed the strip would by now have covered 4/30 of its 945 units, or 126; the
    // bound allows 56.7.
    EXPECT_GT(early, -0.06f * (1080.0f + start)) << "starts slowly";
    Tick(14);
    EXPECT_NE(strip->LocalPosition().x, -1080.0f);
    Tick(1);
    EXPECT_EQ(strip->LocalPosition().x, -1080.0f);
}

TEST_F(PageSwiperTest, ASettlingTimeOfZeroOrLessLandsAtOnce) {
    for (const float easing : {0.0f, -0.5f}) {
        PageSwiper& swiper = Strip();
        swiper.easing = easing;
        Swipe(swiper, 0.5f);
        // Checked before any tick: the strip must land during the swipe call.
        EXPECT_EQ(strip->LocalPosition().x, -1080.0f) << easing;
        Tick(2);
        EXPECT_EQ(strip->LocalPosition().x, -1080.0f) << easing;
    }
}

TEST_F(PageSwiperTest, APageStepIsOneCanvasWidthWhateverTheScreenSize) {
    // On a 540-pixel screen the canvas still spans 1080 of the strip's units.
    PageSwiper& swiper = Strip(540, 960);
    Swipe(swiper, 0.3f);
    Tick(31);
    // A step measured in screen pixels would end at -540 instead.
    EXPECT_EQ(strip->LocalPosition().x, -1080.0f);
    EXPECT_EQ(swiper.panelLocation.x, -1080.0f);
}

}  // namespace
}  // namespace quiver::game
