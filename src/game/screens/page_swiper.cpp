/*
 * Moves a strip of pages with a horizontal drag and settles it on a page at release. panelLocation
 * is the strip's resting place and ScreenIndex the page shown there; OnDrag offsets the node from
 * that rest, while OnEndDrag picks the next rest, updates the dots and starts SmoothMove towards
 * it. Start has to come first, as it takes the rest from the node's position and sets the page to
 * 0.
 */
#include "game/screens/page_swiper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace quiver::game {
namespace {

constexpr float kDragFollow = 0.25f;

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Gives 0 at 0, 0.5 at 0.5 and 1 at 1 with no slope at either end, so a move starts and stops
    // gently. At t = 0.25 it is 0.1875 - 0.03125 = 0.15625.
    return 3.0f * t * t - 2.0f * t * t * t;
}

/// The first child of dot `index`: its mark of the current page.
engine::Node* DotMark(const engine::Node& dots, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= dots.ChildCount()) {
        return nullptr;
    }
    const engine::Node* dot = dots.Child(static_cast<std::size_t>(index));
    return dot->ChildCount() > 0 ? dot->Child(0) : nullptr;
}

}  // namespace

void PageSwiper::Describe(engine::TypeBuilder<PageSwiper>& t) {
    t.Field("panelLocation", &PageSwiper::panelLocation);
    t.Field("percentThershold", &PageSwiper::percentThershold);
    t.Field("easing", &PageSwiper::easing);
    t.Field("ScreenIndex", &PageSwiper::ScreenIndex);
    t.Field("DotsParent", &PageSwiper::DotsParent);
    t.Method("EnableDots", &PageSwiper::EnableDots);
}

void PageSwiper::Start() {
    panelLocation = node().LocalPosition();
    ScreenIndex = 0;
    EnableDots(0);
}

void PageSwiper::OnDrag(const engine::PointerEvent& event) {
    // Measured from the press point, not from the last event, so offsets cannot add up. A drag of
    // 100 pixels to the left gives d = 100 and places the strip 25 units left of its rest.
    const float d = event.pressPosition.x - event.position.x;
    node().SetLocalPosition(panelLocation - engine::Vec3(d * kDragFollow, 0.0f, 0.0f));
}

void PageSwiper::OnEndDrag(const engine::PointerEvent& event) {
    const float screenWidth = static_cast<float>(engine::Input::ScreenWidth());
    // Positive for a swipe to the left: from x = 900 to 600 on a screen 1000 wide it is 0.3, which
    // passes the default threshold of 0.2 and brings the next page.
    const float p = (event.pressPosition.x - event.position.x) / screenWidth;
    engine::Vec3 target = panelLocation;
    if (std::fabs(p) >= percentThershold) {
        // Forward works from pages 0 and 1, back from 1 and 2. At either end target stays the old
        // rest, so the strip slides back.
        if (p > 0.0f && ScreenIndex <= kPageCount - 2) {
            ++ScreenIndex;
            target += engine::Vec3(-PageWidth(), 0.0f, 0.0f);
            engine::Log::Write("right");
            EnableDots(ScreenIndex);
        } else if (p < 0.0f && ScreenIndex >= 1) {
            --ScreenIndex;
            target += engine::Vec3(PageWidth(), 0.0f, 0.0f);
            engine::Log::Write("left");
            EnableDots(ScreenIndex);
        }
    }
    // The start and end are passed by value, so updating panelLocation next does not disturb the
    // running move.
    StartTask(SmoothMove(node().LocalPosition(), target, easing));
    panelLocation = target;
}

engine::FrameTask PageSwiper::SmoothMove(engine::Vec3 startpos, engine::Vec3 endpos,
                                         float seconds) {
    // A settling time of zero or less from the scene lands on the first step instead of never.
    seconds = std::max(seconds, std::numeric_limits<float>::min());
    float t = 0.0f;
    // Tested before the step, so the last pass carries t beyond 1; Smoothstep clamps it and the
    // strip lands on endpos.
    while (t <= 1.0f) {
        t += engine::Time::ScaledFrameTime() / seconds;
        node().SetLocalPosition(startpos + (endpos - startpos) * Smoothstep(t));
        co_await engine::NextFrame{};
    }
}

void PageSwiper::EnableDots(std::int32_t index) {
    const engine::Node* dots = DotsParent.Get();
    if (dots == nullptr) {
        return;
    }
    // Clearing the marks first leaves at most one lit, whatever the scene had on. An index with no
    // dot lights none.
    for (std::int32_t i = 0; i < kPageCount; ++i) {
        if (engine::Node* mark = DotMark(*dots, i)) {
            mark->SetActive(false);
        }
    }
    if (engine::Node* mark = DotMark(*dots, index)) {
        mark->SetActive(true);
    }
}

float PageSwiper::PageWidth() const {
    const float screenWidth = static_cast<float>(engine::Input::ScreenWidth());
    const engine::Node* parent = node().parent();
    const auto* layout = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // The strip's local position is in its parent's units, so pixels are divided by the parent's
    // scale: 1080 pixels at 1.5 make 720 units. Without a positive scale the canvas width serves
    // instead, then the raw pixel width.
    if (layout != nullptr && layout->ScreenScale().x > 0.0f) {
        return screenWidth / layout->ScreenScale().x;
    }
    if (const engine::Canvas* canvas = engine::Canvas::Of(node())) {
        return canvas->Size().x;
    }
    return screenWidth;
}

}  // namespace quiver::game
