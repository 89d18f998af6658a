/*
 * Answers progress at or beyond either end directly and passes the rest to tweeny's easing
 * functions, run from 0 to 1. The back curves overshoot, so a result between the ends can lie
 * outside 0..1.
 */
#include "engine/fx/tween_curve.h"

#include <tweeny/easing.h>

namespace quiver::engine {

float Ease(TweenCurve curve, float progress) {
    // Penner's exponential curve only comes within 2^-10 of its end; the ends are pinned.
    if (progress <= 0.0f) {
        return 0.0f;
    }
    if (progress >= 1.0f) {
        return 1.0f;
    }
    using tweeny::easing;
    switch (curve) {
        case TweenCurve::kLinear:
            return easing::linear.run(progress, 0.0f, 1.0f);
        case TweenCurve::kEaseOutBack:
            return easing::backOut.run(progress, 0.0f, 1.0f);
        case TweenCurve::kEaseInOutBack:
            return easing::backInOut.run(progress, 0.0f, 1.0f);
        case TweenCurve::kEaseInOutSine:
            return easing::sinusoidalInOut.run(progress, 0.0f, 1.0f);
        case TweenCurve::kEaseOutExponential:
            return easing::exponentialOut.run(progress, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return progress;
}

}  // namespace quiver::engine
