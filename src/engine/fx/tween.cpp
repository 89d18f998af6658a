#include "engine/fx/tween.h"

#include <cmath>
#include <utility>

namespace quiver::engine {
namespace {

// Game time is a sum of float ticks and drifts by far less than this; a leg that ends within it
// counts as ended, so 120 ticks of 1/60 s make exactly 2 s.
constexpr double kTimeTolerance = 1e-5;

// Angles read from a node are in [0, 360); turn each the short way to the target instead.
Vec3 NearestTurn(const Vec3& current, const Vec3& target) {
    Vec3 result = current;
    for (int i = 0; i < 3; ++i) {
        result[i] = target[i] + std::remainder(current[i] - target[i], 360.0f);
    }
    return result;
}

}  // namespace

Tween::Tween(TweenId id, TweenRequest request)
    : id_(id),
      request_(std::move(request)),
      hasNode_(request_.node.Get() != nullptr),
      clock_(-static_cast<double>(request_.delay)) {}

void Tween::Step(float seconds) {
    if (finished_) {
        return;
    }
    Node* node = request_.node.Get();
    if (hasNode_ && node == nullptr) {
        finished_ = true;
        return;
    }
    clock_ += seconds;
    if (clock_ < -kTimeTolerance) {
        return;
    }
    if (!begun_) {
        Begin(node);
    }
    const Vec3 value = from_ + (request_.to - from_) * Ease(request_.curve, Progress());
    if (node != nullptr) {
        Apply(*node, value);
    }
    if (request_.onStep) {
        request_.onStep(value);
    }
    if (!finished_ && ReachedEnd()) {
        finished_ = true;
        if (request_.onComplete) {
            request_.onComplete();
        }
    }
}

void Tween::Begin(const Node* node) {
    begun_ = true;
    if (request_.from) {
        from_ = *request_.from;
    } else if (node != nullptr) {
        from_ = Read(*node);
        if (request_.target == TweenTarget::kEuler) {
            from_ = NearestTurn(from_, request_.to);
        }
    }
}

float Tween::Progress() const {
    const double duration = request_.duration;
    if (duration <= 0.0 || ReachedEnd()) {
        return 1.0f;
    }
    double legs = clock_ / duration;
    double leg = std::floor(legs);
    double fraction = legs - leg;
    if ((1.0 - fraction) * duration < kTimeTolerance) {
        leg += 1.0;
        fraction = 0.0;
    } else if (fraction * duration < kTimeTolerance) {
        fraction = 0.0;
    }
    if (request_.loop == TweenLoop::kPingPong && std::fmod(leg, 2.0) >= 1.0) {
        fraction = 1.0 - fraction;  // on the way back
    }
    return static_cast<float>(fraction);
}

bool Tween::ReachedEnd() const {
    // A looping tween of no length would loop forever in no time; it ends at its end value.
    if (request_.loop != TweenLoop::kNone && request_.duration > 0.0f) {
        return false;
    }
    return clock_ >= request_.duration - kTimeTolerance;
}

Vec3 Tween::Read(const Node& node) const {
    const bool local = request_.space == TweenSpace::kLocal;
    switch (request_.target) {
        case TweenTarget::kPosition:
            return local ? node.LocalPosition() : node.Position();
        case TweenTarget::kEuler:
            return local ? node.LocalEuler() : node.Euler();
        case TweenTarget::kLocalScale:
            return node.LocalScale();
        case TweenTarget::kFloat:
        case TweenTarget::kVector2:
            break;
    }
    return from_;
}

void Tween::Apply(Node& node, const Vec3& value) const {
    const bool local = request_.space == TweenSpace::kLocal;
    switch (request_.target) {
        case TweenTarget::kPosition:
            local ? node.SetLocalPosition(value) : node.SetPosition(value);
            break;
        case TweenTarget::kEuler:
            local ? node.SetLocalEuler(value) : node.SetEuler(value);
            break;
        case TweenTarget::kLocalScale:
            node.SetLocalScale(value);
            break;
        case TweenTarget::kFloat:
        case TweenTarget::kVector2:
            break;
    }
}

}  // namespace quiver::engine
