#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::game {

/// Screens pop their parts in one after another: part i is flattened to zero width and height at
/// once, then grows back to the scale it had over 1 s, after i * step seconds, easing out with a
/// slight overshoot.
void StaggeredPopIn(const std::vector<engine::Handle<engine::Node>>& parts, float step);

/// A short beat for something just bought: `part` swells to 1.3 times its scale at once and
/// settles back over 0.6 s, easing out with a slight overshoot.
void CelebrationPop(engine::Node& part);

/// The hint hand slides 300 units to the right and back, 1 s each way, for as long as it lives.
void HandHintMotion(engine::Node& hand);

}  // namespace quiver::game
