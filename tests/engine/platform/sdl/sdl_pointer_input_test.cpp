/*
 * Feeds hand-built SDL mouse and finger events to an SdlPointerInput and checks the one pointer
 * that Input reports afterwards. Events go through Handle together with a real window, and what
 * they did is read back only after Input::Sample, so each Sample closes a batch of events. The
 * tests cover the conversion to bottom-up window pixels, input that must not count as the pointer,
 * and who keeps the pointer when mouse and touch overlap.
 */
#include "engine/platform/sdl/sdl_pointer_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <exception>
#include <memory>

#include "engine/core/input.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/process_state.h"

namespace quiver::engine {
namespace {

// A 200 x 400 window on the offscreen driver, where drawable pixels equal window points.
class SdlPointerInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input is process-wide, so a press or position left by an earlier test would otherwise
        // show up in this test's first sample.
        ResetProcessState();
        try {
            window_ = std::make_unique<SdlWindow>(
                WindowOptions{.width = 200, .height = 400, .offscreen = true});
        } catch (const std::exception& error) {
            // A skip raised in SetUp keeps the test body from running, which is why the helpers
            // can dereference window_ without a null check.
            GTEST_SKIP() << "no window can be made here: " << error.what();
        }
    }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events are different members of the SDL_Event union, so the type
        // decides which one is filled; for motion the button argument is ignored.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        pointer_.Handle(event, *window_);
    }
    // Finger positions are fractions of the window, 0 to 1 from the top left, where Mouse takes
    // whole pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        pointer_.Handle(event, *window_);
    }

    std::unique_ptr<SdlWindow> window_;
    SdlPointerInput pointer_;
};

TEST_F(SdlPointerInputTest, LeftButtonDragsThePointerWithYFlippedToBottomUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentDown());
    // A mouse pixel counts at its centre: x is 10 + 0.5, and y, which SDL measures from the top,
    // becomes 400 - 20.5 = 379.5.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10.5f, 379.5f));
    Mouse(SDL_MOUSEMOTION, 100, 399);
    Input::Sample();
    EXPECT_TRUE(Input::PointerHeld());
    // Row 399 is the lowest of the 400, so its centre lies half a pixel above the bottom: 400 -
    // 399.5 = 0.5.
    EXPECT_EQ(Input::PointerPosition(), Vec2(100.5f, 0.5f));
    Mouse(SDL_MOUSEBUTTONUP, 100, 399);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(SdlPointerInputTest, HoverOtherButtonsAndTouchEchoesAreNotThePointer) {
    Mouse(SDL_MOUSEMOTION, 50, 50);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Input::Sample();
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_FALSE(Input::PointerHeld());
    // The hover at (50, 50) must not even move the pointer, so the position is still the one left
    // by the reset.
    EXPECT_EQ(Input::PointerPosition(), Vec2(0.0f));
}

TEST_F(SdlPointerInputTest, FirstFingerSteersInWindowPixels) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentDown());
    // 0.25 * 200 = 50 and (1 - 0.75) * 400 = 100; unlike the mouse, a finger gets no half pixel
    // added.
    EXPECT_EQ(Input::PointerPosition(), Vec2(50.0f, 100.0f));
    // A second finger neither moves nor lifts the pointer.
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.1f);
    Input::Sample();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(50.0f, 100.0f));
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Input::Sample();
    // The move and the lift fall into the same sample, so the release has to be reported at the
    // finger's last place, (0.5 * 200, 0.5 * 400).
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100.0f, 200.0f));
}

TEST_F(SdlPointerInputTest, MouseAndTouchDoNotFightOverThePointer) {
    // A finger while the mouse button is held changes nothing, nor does the mouse while a
    // finger is down; whichever went down first lifts the pointer.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 3, 0.9f, 0.9f);
    Finger(SDL_FINGERUP, 3, 0.9f, 0.9f);
    Input::Sample();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10.5f, 379.5f));
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentUp());

    Finger(SDL_FINGERDOWN, 4, 0.25f, 0.75f);
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 300);
    Mouse(SDL_MOUSEMOTION, 160, 300);
    Mouse(SDL_MOUSEBUTTONUP, 160, 300);
    Input::Sample();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(50.0f, 100.0f));
    Finger(SDL_FINGERUP, 4, 0.25f, 0.75f);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
}  // namespace quiver::engine
