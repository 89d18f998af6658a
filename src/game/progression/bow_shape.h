#pragma once

#include "engine/core/node.h"
#include "engine/math/types.h"

namespace quiver::game {

/// The fifteen bows the garage sells, each its own shape and colours, built of flat-shaded
/// pieces under `parent`: standing along y, about 4.4 units tall, the grip at the origin, the
/// limbs bending back toward -z and the string behind them. A style outside 0 to 14 builds
/// bow 0.
void BuildBow(engine::Node& parent, int style);

/// The main colour of bow `style` (its limbs), for pictures of it; bow 0's outside 0 to 14.
engine::Color BowColor(int style);

}  // namespace quiver::game
