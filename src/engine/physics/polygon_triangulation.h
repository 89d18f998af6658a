#pragma once

#include <span>
#include <vector>

#include "engine/math/types.h"

namespace quiver::engine {

/// True for an outline of three or more points, in either winding, that turns the same way at
/// every corner (no flat corner) and goes round once.
bool IsConvexPolygon(std::span<const Vec2> outline);

/// Splits a simple polygon of either winding, convex or not, into counter-clockwise triangles by
/// ear clipping. Fills `triangles` with index triples into `outline`; `work` is scratch, kept so
/// that repeated calls do not allocate. Flat corners are dropped. Returns false when the outline
/// has fewer than three points or is not a simple polygon; the triangles found until then stay.
bool TriangulatePolygon(std::span<const Vec2> outline, std::vector<int>& work,
                        std::vector<int>& triangles);

}  // namespace quiver::engine
