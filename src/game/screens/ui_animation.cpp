/*
 * Plays a panel's entrance and exit, either as a slide along one axis or as a pop in scale. Awake
 * records the resting place or scale and, for a slide, the far end; OnEnable, InAnim and OutAnim
 * then move between the two states. Awake has to run before them because they use what it
 * recorded. Each tween is started through Replace, which cancels the one before it.
 */
#include "game/screens/ui_animation.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/fx/tweens.h"
#include "engine/ui/rect_transform.h"

namespace quiver::game {
namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kPopSeconds = 0.5f;

engine::Vec2 Direction(MoveAxis axis) {
    switch (axis) {
        case MoveAxis::up:
            return {0.0f, 1.0f};
        case MoveAxis::down:
            return {0.0f, -1.0f};
        case MoveAxis::right:
            return {1.0f, 0.0f};
        case MoveAxis::left:
            return {-1.0f, 0.0f};
        // A pop has no direction to slide in, so it falls through to the zero vector.
        case MoveAxis::Popup:
            break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

void UIAnimation::Describe(engine::TypeBuilder<UIAnimation>& t) {
    t.Field("Axis", &UIAnimation::Axis);
    t.Field("tc", &UIAnimation::tc);
    t.Field("refpos", &UIAnimation::refpos);
    t.Field("Inpos", &UIAnimation::Inpos);
    t.Field("OutPos", &UIAnimation::OutPos);
    t.Field("OutValue", &UIAnimation::OutValue);
    t.Field("delay", &UIAnimation::delay);
    t.Field("scaleRef", &UIAnimation::scaleRef);
    t.Method("InAnim", &UIAnimation::InAnim);
    t.Method("OutAnim", &UIAnimation::OutAnim);
    t.Method("ScaleUp", &UIAnimation::ScaleUp);
}

void UIAnimation::Awake() {
    if (Axis == MoveAxis::Popup) {
        scaleRef = node().LocalScale();
        // Shrunk at once, so the panel is not seen at full size before its pop begins.
        node().SetLocalScale(engine::Vec3(0.0f));
        return;
    }
    // A zero distance would make both ends the same, so it counts as unset and takes the default.
    if (OutValue == 0.0f) {
        OutValue = kDefaultOutValue;
    }
    tc = node().GetComponent<engine::RectTransform>();
    Inpos = tc ? tc->CurrentAnchoredPosition() : engine::Vec2(0.0f);
    // The far end lies against the axis, so the panel enters moving along it: for up, with Inpos
    // (0, 100) and OutValue 500, OutPos is (0, -400) and the panel rises into place.
    OutPos = Inpos - Direction(Axis) * OutValue;
}

void UIAnimation::OnEnable() {
    if (Axis == MoveAxis::Popup) {
        PopIn();
        return;
    }
    // Placed at the far end right away, since the tween may wait for its delay and the panel would
    // meanwhile show at its resting place.
    MoveAnchore(OutPos);
    MoveRect(OutPos, Inpos);
}

void UIAnimation::InAnim() {
    if (Axis == MoveAxis::Popup) {
        PopIn();
        return;
    }
    MoveRect(OutPos, Inpos);
}

void UIAnimation::OutAnim() {
    if (Axis == MoveAxis::Popup) {
        Replace(engine::TweenRequest::LocalScale(&node(), engine::Vec3(0.0f))
                    .Duration(kPopSeconds)
                    .Delay(delay)
                    .Curve(engine::TweenCurve::kEaseInOutSine));
        return;
    }
    MoveRect(Inpos, OutPos);
}

// Grows to the scale Awake recorded, not to 1, so a panel scaled in the scene keeps its size. The
// curve overshoots a little before it settles.
void UIAnimation::ScaleUp() {
    Replace(engine::TweenRequest::LocalScale(&node(), scaleRef)
                .Duration(kPopSeconds)
                .Delay(delay)
                .Curve(engine::TweenCurve::kEaseOutBack)
                .Loop(engine::TweenLoop::kNone));
}

void UIAnimation::PopIn() {
    // Starts from nothing even when the panel is already showing or an earlier pop was cut short.
    node().SetLocalScale(engine::Vec3(0.0f));
    ScaleUp();
}

void UIAnimation::MoveRect(engine::Vec2 start, engine::Vec2 end) {
    // The callback holds a handle instead of this, so a step that comes after the component is
    // gone finds null and does nothing.
    const engine::Handle<UIAnimation> self(this);
    Replace(engine::TweenRequest::Value(&node(), start, end,
                                        [self](const engine::Vec2& at) {
                                            if (UIAnimation* panel = self.Get()) {
                                                panel->MoveAnchore(at);
                                            }
                                        })
                .Duration(kSlideSeconds)
                .Delay(delay)
                .Curve(engine::TweenCurve::kEaseInOutBack)
                .Loop(engine::TweenLoop::kNone));
}

void UIAnimation::MoveAnchore(engine::Vec2 position) {
    if (engine::RectTransform* layout = tc.Get()) {
        layout->SetAnchoredPosition(position);
    }
}

void UIAnimation::Replace(engine::TweenRequest request) {
    // A new entrance starts over from its own start point instead of fighting the last one.
    engine::Tweens::Cancel(tween_);
    // Kept so that the next call can cancel it.
    tween_ = engine::Tweens::Start(std::move(request));
}

}  // namespace quiver::game
