#pragma once

namespace quiver::engine {

/// The ease curves a tween can follow (Penner's).
enum class TweenCurve {
    kLinear,
    kEaseOutBack,
    kEaseInOutBack,
    kEaseInOutSine,
    kEaseOutExponential,
};

/// The eased fraction of the way from start to end at `progress` (0..1). Exactly 0 at 0 and
/// exactly 1 at 1 for every curve, so a finished tween lands on its end value.
float Ease(TweenCurve curve, float progress);

}  // namespace quiver::engine
