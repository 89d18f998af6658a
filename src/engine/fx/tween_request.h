#pragma once

#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/fx/tween_curve.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// What a tween drives. Float values travel in x, 2D vectors in x and y.
enum class TweenTarget {
    kPosition,    // world or local, by space
    kEuler,       // Euler angles in degrees, world or local, by space
    kLocalScale,  // always local
    kFloat,       // delivered through the per-step callback
    kVector2,     // delivered through the per-step callback
};

enum class TweenLoop {
    kNone,
    kLoop,      // restarts from the start value after each run
    kPingPong,  // forth, then back, without end
};

enum class TweenSpace {
    kWorld,
    kLocal,
};

/// What to animate and how. Build one with a factory and chain the settings you need:
///   Tweens::Start(TweenRequest::LocalScale(node,
///   rest).Delay(0.2f).Curve(TweenCurve::kEaseOutBack));
/// Unset settings keep the defaults: 1 s, no delay, ease-out-exponential, no looping, world space.
struct TweenRequest {
    /// The node moved, or for value tweens the owner whose death ends the tween (may be empty).
    Handle<Node> node;
    TweenTarget target = TweenTarget::kPosition;
    /// The start value; when unset, the node's value at the moment the tween starts running.
    std::optional<Vec3> from;
    Vec3 to{0.0f};
    float duration = 1.0f;
    float delay = 0.0f;
    TweenCurve curve = TweenCurve::kEaseOutExponential;
    TweenLoop loop = TweenLoop::kNone;
    TweenSpace space = TweenSpace::kWorld;
    /// Called after every step with the value just reached.
    std::function<void(const Vec3&)> onStep;
    /// Called once when a tween without looping reaches its end (not when cancelled).
    std::function<void()> onComplete;

    static TweenRequest Position(Node* node, const Vec3& to);
    static TweenRequest LocalPosition(Node* node, const Vec3& to);
    /// Turns the node's Euler angles (degrees) to `toDegrees`, component by component.
    static TweenRequest Rotation(Node* node, const Vec3& toDegrees);
    static TweenRequest LocalScale(Node* node, const Vec3& to);
    /// A value run from `from` to `to`, handed to `onStep` after every step; ends with `owner`
    /// when one is given.
    static TweenRequest Value(Node* owner, float from, float to, std::function<void(float)> onStep);
    static TweenRequest Value(Node* owner, const Vec2& from, const Vec2& to,
                              std::function<void(const Vec2&)> onStep);

    TweenRequest& From(const Vec3& value);
    TweenRequest& Duration(float seconds);
    TweenRequest& Delay(float seconds);
    TweenRequest& Curve(TweenCurve value);
    TweenRequest& Loop(TweenLoop value);
    TweenRequest& Space(TweenSpace value);
    TweenRequest& OnStep(std::function<void(const Vec3&)> callback);
    TweenRequest& OnComplete(std::function<void()> callback);
};

}  // namespace quiver::engine
