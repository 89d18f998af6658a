/*
 * Tests one fixture against a segment; TestPoint is needed because Box2D's polygon ray cast misses
 * when started inside.
 */
#include "engine/physics/ray_segment.h"

#include <box2d/box2d.h>

namespace quiver::engine {

bool SegmentMeets(const b2FixtureProxy& proxy, const b2RayCastInput& segment) {
    b2RayCastOutput output;
    return proxy.fixture->TestPoint(segment.p1) ||
           proxy.fixture->RayCast(&output, segment, proxy.childIndex);
}

}  // namespace quiver::engine
