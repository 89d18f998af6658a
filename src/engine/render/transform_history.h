#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace quiver::engine {

class Camera;
class MeshRenderer;
class Node;
class Scene;

/// The world transforms of what the cameras draw as the tick before the last one left them, so
/// a frame drawn between two ticks can show the motion in between: a 90 or 120 Hz screen sees
/// new positions every frame instead of repeated ones. Only drawing reads it; the simulation
/// and the trace never do. Steady use allocates nothing once the capacity has grown.
class TransformHistory {
  public:
    TransformHistory();

    /// Records every drawn node (live mesh renderers and cameras) as it stands. Called right
    /// before each tick, so that with the tick done these are the previous tick's transforms.
    void Capture(const Scene& scene);
    /// Forgets everything: the next frame draws the current transforms only.
    void Clear() { entries_.clear(); }

    /// `node`'s world matrix a fraction `alpha` (0..1) of the way from the previous tick to now.
    /// A node that was not recorded (made in the last tick, say) is where it is now.
    Mat4 WorldMatrix(const Node& node, float alpha) const;
    /// The world position and rotation in between, for cameras.
    Vec3 Position(const Node& node, float alpha) const;
    Quat Rotation(const Node& node, float alpha) const;

  private:
    struct Entry {
        std::uint64_t key;  // the node's object id: never reused
        Mat4 world;
        Vec3 position;
        Quat rotation;
    };

    void Record(const Node& node);
    /// The entry of `node`, or nullptr.
    const Entry* Find(const Node& node) const;

    std::vector<Entry> entries_;  // sorted by key
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
};

}  // namespace quiver::engine
