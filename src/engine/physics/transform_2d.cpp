/*
 * Reduces a node's 3D pose to the x-y plane and maps local points through it.
 */
#include "engine/physics/transform_2d.h"

#include <cmath>

#include "engine/core/node.h"

namespace quiver::engine {

bool IsFinite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Transform2D Transform2D::Of(const Node& node) {
    const Vec3 right = node.Right();
    Transform2D pose;
    pose.position = Vec2(node.Position());
    pose.angle = std::atan2(right.y, right.x);
    pose.scale = Vec2(node.LossyScale());
    return pose;
}

Vec2 Transform2D::Apply(const Vec2& local) const {
    // Scaling first stretches along the node's own axes: (1,0) with scale (2,1), a quarter turn
    // and position (5,5) lands on (5,7).
    const Vec2 scaled = local * scale;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return position + Vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y);
}

bool Transform2D::IsFinite() const {
    // The qualifier is needed, as the member IsFinite hides the free function.
    return engine::IsFinite(position) && std::isfinite(angle) && engine::IsFinite(scale);
}

}  // namespace quiver::engine
