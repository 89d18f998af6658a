/*
 * Builds tween requests: a factory fills in the node, target and end value, then chained setters
 * each change one setting on the same object. Floats and 2D vectors travel inside a Vec3, so the
 * Value factories wrap the caller's callback in one that unpacks it.
 */
#include "engine/fx/tween_request.h"

#include <utility>

namespace quiver::engine {
namespace {

TweenRequest NodeRequest(Node* node, TweenTarget target, const Vec3& to) {
    TweenRequest request;
    request.node = node;
    request.target = target;
    request.to = to;
    return request;
}

}  // namespace

TweenRequest TweenRequest::Position(Node* node, const Vec3& to) {
    return NodeRequest(node, TweenTarget::kPosition, to);
}

TweenRequest TweenRequest::LocalPosition(Node* node, const Vec3& to) {
    TweenRequest request = NodeRequest(node, TweenTarget::kPosition, to);
    request.space = TweenSpace::kLocal;
    return request;
}

TweenRequest TweenRequest::Rotation(Node* node, const Vec3& toDegrees) {
    return NodeRequest(node, TweenTarget::kEuler, toDegrees);
}

TweenRequest TweenRequest::LocalScale(Node* node, const Vec3& to) {
    return NodeRequest(node, TweenTarget::kLocalScale, to);
}

TweenRequest TweenRequest::Value(Node* owner, float from, float to,
                                 std::function<void(float)> onStep) {
    TweenRequest request = NodeRequest(owner, TweenTarget::kFloat, Vec3(to, 0.0f, 0.0f));
    // The start must be given, since a float target has nothing to read from a node and would
    // begin at 0. From 2 to 6, an eased fraction of 0.5 hands the callback 4.
    request.from = Vec3(from, 0.0f, 0.0f);
    // An empty callback is left unwrapped: the wrapper would count as set and throw
    // std::bad_function_call when run.
    if (onStep) {
        request.onStep = [callback = std::move(onStep)](const Vec3& value) { callback(value.x); };
    }
    return request;
}

TweenRequest TweenRequest::Value(Node* owner, const Vec2& from, const Vec2& to,
                                 std::function<void(const Vec2&)> onStep) {
    TweenRequest request = NodeRequest(owner, TweenTarget::kVector2, Vec3(to, 0.0f));
    request.from = Vec3(from, 0.0f);
    if (onStep) {
        request.onStep = [callback = std::move(onStep)](const Vec3& value) {
            callback(Vec2(value));
        };
    }
    return request;
}

// A start given here is used as it stands, without the short-way turn applied to angles read from
// the node: a rotation from 350 to 10 runs back through 180, not through 0.
TweenRequest& TweenRequest::From(const Vec3& value) {
    from = value;
    return *this;
}

// Zero or less reaches the end value on the first step after the delay, even when looping is set.
TweenRequest& TweenRequest::Duration(float seconds) {
    duration = seconds;
    return *this;
}

TweenRequest& TweenRequest::Delay(float seconds) {
    delay = seconds;
    return *this;
}

TweenRequest& TweenRequest::Curve(TweenCurve value) {
    curve = value;
    return *this;
}

TweenRequest& TweenRequest::Loop(TweenLoop value) {
    loop = value;
    return *this;
}

TweenRequest& TweenRequest::Space(TweenSpace value) {
    space = value;
    return *this;
}

TweenRequest& TweenRequest::OnStep(std::function<void(const Vec3&)> callback) {
    onStep = std::move(callback);
    return *this;
}

TweenRequest& TweenRequest::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

}  // namespace quiver::engine
