/*
 * Starts the tweens behind small screen motions. Both pops take a node's current scale as its rest
 * scale, change the scale at once and tween back; the hand hint instead moves back and forth from
 * its current position.
 */
#include "game/common/ui_motion.h"

#include "engine/fx/tweens.h"

namespace quiver::game {

using engine::TweenCurve;
using engine::TweenLoop;
using engine::TweenRequest;
using engine::Tweens;
using engine::Vec3;

void StaggeredPopIn(const std::vector<engine::Handle<engine::Node>>& parts, float step) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        engine::Node* part = parts[i].Get();
        // A skipped part still uses up its index, so the parts after it keep their delays.
        if (part == nullptr) {
            continue;
        }
        // Read before the flattening below, since whatever scale the part has now becomes the
        // tween's target; call this while the parts are at full size.
        const Vec3 rest = part->LocalScale();
        part->SetLocalScale({0.0f, 0.0f, rest.z});
        // With a step of 0.2, part 3 starts growing at 0.6 s and is back at rest at 1.6 s.
        Tweens::Start(TweenRequest::LocalScale(part, rest)
                          .Duration(1.0f)
                          .Delay(static_cast<float>(i) * step)
                          .Curve(TweenCurve::kEaseOutBack)
                          .Loop(TweenLoop::kNone));
    }
}

void CelebrationPop(engine::Node& part) {
    constexpr float kSwell = 1.3f;
    const Vec3 rest = part.LocalScale();
    part.SetLocalScale({rest.x * kSwell, rest.y * kSwell, rest.z});
    Tweens::Start(TweenRequest::LocalScale(&part, rest)
                      .Duration(0.6f)
                      .Curve(TweenCurve::kEaseOutBack)
                      .Loop(TweenLoop::kNone));
}

void HandHintMotion(engine::Node& hand) {
    const Vec3 start = hand.Position();
    Tweens::Start(TweenRequest::Position(&hand, start + Vec3(300.0f, 0.0f, 0.0f))
                      .Duration(1.0f)
                      .Curve(TweenCurve::kLinear)
                      .Loop(TweenLoop::kPingPong));
}

}  // namespace quiver::game
