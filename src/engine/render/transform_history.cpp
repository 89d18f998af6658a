/*
 * Keeps a snapshot of world transforms sorted by object id and blends it with the nodes' present
 * ones. Capture refills the snapshot and Find searches it by bisection. The blending methods share
 * Find, so each falls back to the present transform when a node has no entry. An alpha of 0 gives
 * the snapshot and 1 the present.
 */
#include "engine/render/transform_history.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace quiver::engine {
namespace {

constexpr std::size_t kExpectedNodes = 1024;

std::uint64_t KeyOf(const Node& node) {
    return node.ObjectId();
}

}  // namespace

TransformHistory::TransformHistory() {
    entries_.reserve(kExpectedNodes);
    renderers_.reserve(kExpectedNodes);
    cameras_.reserve(8);
}

void TransformHistory::Capture(const Scene& scene) {
    entries_.clear();
    scene.FindComponents(renderers_);
    for (const MeshRenderer* renderer : renderers_) {
        if (renderer->IsLive()) {
            Record(renderer->node());
        }
    }
    scene.FindComponents(cameras_);
    for (const Camera* camera : cameras_) {
        if (camera->IsLive()) {
            Record(camera->node());
        }
    }
    // Find bisects, so the sort must follow both loops. A node with both a renderer and a camera
    // is entered twice with equal transforms, so either entry serves.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

void TransformHistory::Record(const Node& node) {
    entries_.push_back({KeyOf(node), node.LocalToWorld(), node.Position(), node.Rotation()});
}

const TransformHistory::Entry* TransformHistory::Find(const Node& node) const {
    const std::uint64_t key = KeyOf(node);
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const Entry& entry, std::uint64_t k) { return entry.key < k; });
    // The bisection stops at the first key not below the wanted one: among 3, 7 and 9, a search
    // for 8 stops at 9, and the equality test turns that into nullptr.
    return at != entries_.end() && at->key == key ? &*at : nullptr;
}

Mat4 TransformHistory::WorldMatrix(const Node& node, float alpha) const {
    const Mat4& now = node.LocalToWorld();
    const Entry* before = Find(node);
    if (before == nullptr) {
        return now;
    }
    // Element by element: exact at both ends and for every translation; a turn of a few degrees
    // per tick shrinks by far less than a pixel in between.
    return before->world + (now - before->world) * alpha;
}

// A node that went from x = 2 to x = 6 is at x = 3 for an alpha of 0.25.
Vec3 TransformHistory::Position(const Node& node, float alpha) const {
    const Entry* before = Find(node);
    return before == nullptr ? node.Position() : glm::mix(before->position, node.Position(), alpha);
}

// Slerp keeps the result a unit quaternion and turns at an even rate, which a plain mix would not.
Quat TransformHistory::Rotation(const Node& node, float alpha) const {
    const Entry* before = Find(node);
    return before == nullptr ? node.Rotation()
                             : glm::slerp(before->rotation, node.Rotation(), alpha);
}

}  // namespace quiver::engine
