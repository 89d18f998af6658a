/*
 * Feeds pointer input at screen positions and checks which object the event system picks and what
 * it sends there. Input is queued and takes effect in the next engine tick, so a press, a move and
 * a release go into separate ticks where their order matters. Buttons report to one probe through
 * their bindings, while the strips carry a recorder for drags, ends of drags and clicks. Tests
 * that loop over cases in one scene hide the old objects, since whatever stays active could take
 * the next tap.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

namespace quiver::testing {
namespace {

using engine::Button;
using engine::EventSystem;
using engine::Input;
using engine::Vec2;

// On the 1080 x 1920 screen the canvas centre is the screen point (540, 960).
constexpr Vec2 kCentre{540, 960};

class EventSystemTest : public UiFixture {
  protected:
    UiProbe* probe = scene().CreateNode("Probe")->AddComponent<UiProbe>();
};

TEST_F(EventSystemTest, ExistsWithTheCanvasAndKnowsWhatIsUnderThePointer) {
    EventSystem* events = scene().FindSystem<EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(EventSystem::Current(), events);
    AddButton(canvas, "Play", {0, 0}, 200);
    Input::QueueMove(kCentre);
    engine.Tick();
    EXPECT_TRUE(events->IsPointerOverUI());
    Input::QueueMove({10, 10});
    // What is under the pointer is worked out in the tick, so the answer changes here and not when
    // the move is queued.
    engine.Tick();
    EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(EventSystemTest, AClickReachesOnlyTheTopmostLiveButton) {
    Button* below = AddButton(canvas, "Below", {0, 0}, 400);
    Button* above = AddButton(canvas, "Above", {0, 0}, 200);
    Bind(below, probe, "TakeInt");
    Bind(above, probe, "Hit");
    // Bind takes no argument value, so it is filled in on the binding that Bind has just added.
    below->onClick[0].argument.kind = engine::MethodArgKind::kInt;
    below->onClick[0].argument.intValue = 7;

    Tap(kCentre);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->lastInt, 0);  // the button below did not run

    // x is 690: inside the big button, which spans 340 to 740, and outside the small one, which
    // spans 440 to 640.
    Tap(kCentre + Vec2(150, 0));  // only the big button is there
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(probe->lastInt, 7);

    above->node().SetActive(false);  // hidden buttons catch nothing
    Tap(kCentre);
    EXPECT_EQ(probe->calls, 3);
}

TEST_F(EventSystemTest, AClickReachesTheCanvasDrawnOnTop) {
    struct Case {
        const char* name;
        int firstOrder;   // of the fixture's canvas, first in scene order
        int secondOrder;  // of a canvas made after it
        bool firstWins;
    };
    const Case cases[] = {{"equal sort orders: the later canvas", 0, 0, false},
                          {"the higher sort order, though earlier", 2, 1, true},
                          {"the higher sort order, later", -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->GetComponent<engine::Canvas>()->sortOrder = c.firstOrder;
        engine::Node* second = scene().CreateNode("Pop-up");
        second->AddComponent<engine::Canvas>()->sortOrder = c.secondOrder;
        engine::Node* inner =
            AddRect(second, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // In the second case this canvas gets 2 + 10 = 12. If it counted as a layer of its own it
        // would beat the first canvas's 2, but its outer canvas has 1, so the first canvas must
        // win.
        inner->AddComponent<engine::Canvas>()->sortOrder = c.firstOrder + 10;  // not its own layer
        Button* first = AddButton(canvas, "First", {0, 0}, 200);
        Bind(first, probe, "Hit");
        Bind(AddButton(inner, "Second", {0, 0}, 200), probe, "TakeInt");
        probe->calls = 0;
        probe->lastInt = -1;
        Tap(kCentre);
        EXPECT_EQ(probe->calls, 1);
        // TakeInt overwrites the -1 and Hit leaves it, so the value tells which of the two buttons
        // took the single call.
        EXPECT_EQ(probe->lastInt == -1, c.firstWins);
        // Both are hidden because the next case builds new ones at the same place in the same
        // scene.
        first->node().SetActive(false);
        second->SetActive(false);
    }
}

TEST_F(EventSystemTest, AnOffButtonSwallowsTheTap) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
    };
    const Case cases[] = {{"not interactable", false, true}, {"disabled", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* under = AddButton(canvas, "Under", {0, 0}, 400);  // drawn first: below
        engine::Node* parent =
            AddRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The parent is a button too, so a tap that climbed past the off button would be counted
        // here, just as one that fell through would be counted by the button below.
        Button* parentButton = parent->AddComponent<Button>();
        Button* off = AddButton(parent, "Off", {0, 0}, 200);
        Bind(under, probe, "Hit");
        Bind(parentButton, probe, "Hit");
        Bind(off, probe, "Hit");
        off->interactable = c.interactable;
        off->SetEnabled(c.enabled);
        // The probe's count carries over between cases, so the check is that it does not change.
        const int before = probe->calls;
        Tap(kCentre);
        EXPECT_EQ(probe->calls, before);
        parent->SetActive(false);
        under->node().SetActive(false);
    }
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameButtonAndPassesItsCaption) {
    Button* left = AddButton(canvas, "Left", {-300, 0}, 200);
    Button* right = AddButton(canvas, "Right", {300, 0}, 200);
    Bind(left, probe, "Hit");
    Bind(right, probe, "Hit");
    engine::Node* caption =
        AddRect(&right->node(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    caption->AddComponent<engine::Text>()->raycastTarget = true;  // the caption catches the tap

    // The press is at x 240, on the left button (140 to 340), and the release at x 840, on the
    // right one (740 to 940). Neither of them may click.
    Input::QueueDown(kCentre + Vec2(-300, 0));
    engine.Tick();
    EXPECT_TRUE(left->IsPressed());
    Input::QueueUp(kCentre + Vec2(300, 0));
    engine.Tick();
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ(probe->calls, 0);

    Tap(kCentre + Vec2(300, 0));  // on the caption, which climbs to its button
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(EventSystemTest, DragAndEndOfDragCarryThePressAndCurrentPositions) {
    engine::Node* strip = AddRect(canvas, "Strip", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    strip->AddComponent<engine::Image>();
    auto* recorder = strip->AddComponent<PointerRecorder>();

    Input::QueueDown({800, 500});
    engine.Tick();
    Input::QueueMove({795, 500});  // within the drag threshold: still a tap
    engine.Tick();
    EXPECT_TRUE(recorder->drags.empty());
    Input::QueueMove({700, 500});
    engine.Tick();
    Input::QueueMove({400, 510});
    engine.Tick();
    engine.Tick();  // held still: no event
    Input::QueueUp({400, 510});
    engine.Tick();

    ASSERT_EQ(recorder->drags.size(), 2u);
    EXPECT_EQ(recorder->drags[0].pressPosition, Vec2(800, 500));
    EXPECT_EQ(recorder->drags[0].position, Vec2(700, 500));
    // The delta counts from the pointer's last position, not from the press: 700 - 795 = -95,
    // although the small move to 795 sent no drag of its own.
    EXPECT_EQ(recorder->drags[0].delta, Vec2(-95, 0));
    EXPECT_EQ(recorder->drags[1].position, Vec2(400, 510));
    EXPECT_EQ(recorder->drags[1].delta, Vec2(-300, 10));
    ASSERT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(recorder->ends[0].pressPosition, Vec2(800, 500));
    EXPECT_EQ(recorder->ends[0].position, Vec2(400, 510));
    EXPECT_EQ(recorder->clicks.size(), 1u);  // dragged on itself, so still its click

    Input::QueueDown({200, 300});  // a flick: down, then up far away on the next tick
    engine.Tick();
    Input::QueueUp({900, 300});
    engine.Tick();
    // The far move and the release arrive in one tick, yet a drag to the new position is still
    // sent as well as the end, so a quick flick is not lost.
    ASSERT_EQ(recorder->ends.size(), 2u);
    EXPECT_EQ(recorder->drags.back().position, Vec2(900, 300));
    EXPECT_EQ(recorder->ends[1].pressPosition, Vec2(200, 300));
}

TEST_F(EventSystemTest, SwipingAStripFromOneOfItsButtonsDoesNotClickIt) {
    engine::Node* strip = AddRect(canvas, "Strip", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    strip->AddComponent<engine::Image>();
    auto* recorder = strip->AddComponent<PointerRecorder>();
    Button* icon = AddButton(strip, "Icon", {0, 0}, 300);
    Bind(icon, probe, "Hit");

    Input::QueueDown(kCentre);
    engine.Tick();
    Input::QueueMove(kCentre + Vec2(-100, 0));
    engine.Tick();
    // The pointer is at x 440 and still inside the button, which spans 390 to 690. The press is
    // dropped because the drag belongs to the strip, not because the finger left the button.
    EXPECT_FALSE(icon->IsPressed());
    Input::QueueUp(kCentre);  // back over the button
    engine.Tick();
    EXPECT_EQ(probe->calls, 0);
    EXPECT_EQ(recorder->ends.size(), 1u);

    Tap(kCentre);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(recorder->clicks.empty());  // the button took the click
}

TEST_F(EventSystemTest, SteadyTicksWithButtonsAllocateNothing) {
    for (int i = 0; i < 12; ++i) {
        // The buttons are 150 apart and 120 high, so they do not overlap. The sixth one, at -750 +
        // 150 x 5 = 0, is under the centre where the taps land.
        Button* button = AddButton(canvas, "Button", {0, -750.0f + 150.0f * i}, 120);
        Bind(button, probe, "Hit");
        AddRect(&button->node(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->AddComponent<engine::Text>()
            ->text = "Play";
    }
    EventSystem& events = *scene().FindSystem<EventSystem>();
    Tap(kCentre);  // warms up every path once
    const int before = probe->calls;
    {
        AllocationCounter counter;
        engine.Tick();  // idle
        Input::QueueDown(kCentre);
        engine.Tick();
        for (int i = 0; i < 5; ++i) {
            // The moves reach 4 x 3 = 12 pixels above the centre, well within the button's half
            // height of 60, so the pointer stays over it.
            Input::QueueMove(kCentre + Vec2(0, i * 3.0f));
            engine.Tick();
            EXPECT_TRUE(events.IsPointerOverUI());
        }
        Input::QueueUp(kCentre);
        engine.Tick();
        EXPECT_EQ(counter.count(), 0u);
    }
    // Shows that the ticks counted above did the work of a real click and were not cheap because
    // nothing happened.
    EXPECT_EQ(probe->calls, before + 1);
}

}  // namespace
}  // namespace quiver::testing
