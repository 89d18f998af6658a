#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// What a camera wipes before it draws: its clear colour and the depth buffer, the depth
/// buffer only (its meshes stand in front of everything drawn before), or nothing.
enum class CameraClear { kColorAndDepth, kDepthOnly, kNothing };

template <>
struct EnumNames<CameraClear> {
    static constexpr std::array<std::string_view, 3> kNames{"colorAndDepth", "depthOnly",
                                                            "nothing"};
};

/// A perspective camera looking along its node's forward axis (+z of the node). The world is
/// left-handed, so the picture shows +x to the right and +y up.
/// Every live camera draws, in order of `depth` (lower first; scene order among equals), the
/// meshes on the layers of its `cullingMask`; particles count as layer 0.
class Camera : public Component {
  public:
    static constexpr int kLayerCount = 32;

    static void Describe(TypeBuilder<Camera>& t);

    /// World to view space, from the node's world position and rotation (scale ignored).
    Mat4 ViewMatrix() const;
    /// World to view space for a camera standing at `position`, turned by `rotation`.
    static Mat4 ViewMatrixAt(const Vec3& position, const Quat& rotation);
    /// View to clip space for a picture of this width / height. With `keepPortraitWidth`, on
    /// pictures narrower than 9:16 (phones up to 9:21) the view keeps the width it has at 9:16
    /// and sees further up and down instead, so the play field's sides never leave the screen.
    /// With a `topCover`, everything that view holds is drawn smaller, into the picture below
    /// the cover, so nothing of it hides under what is drawn over the top.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Whether this camera draws what lies on `layer` (0 to 31; no camera sees other numbers).
    bool Sees(int layer) const;

    float fieldOfView = 50.0f;  // vertical, degrees (at 9:16 and wider with keepPortraitWidth)
    bool keepPortraitWidth = true;
    float topCover = 0.0f;  // share of the picture's height, from the top, hidden by an overlay
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.55f, 0.71f, 0.50f, 1.0f};
    CameraClear clearFlags = CameraClear::kColorAndDepth;
    float depth = 0.0f;
    int cullingMask = -1;  // bit i set: layer i is drawn; -1 draws every layer
};

}  // namespace quiver::engine
