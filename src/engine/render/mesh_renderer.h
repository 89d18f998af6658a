#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// The meshes made by code, centred on the node so that its scale gives the size: each fits a
/// unit box, except the capsule (diameter 1, height 2 along y). Round meshes stand along y; the
/// plane lies in x-z facing +y; the quad stands in x-y facing -z, toward the default camera; the
/// ring is a band about y, its hole 0.8 of its width across.
enum class BuiltinMesh { kCube, kCylinder, kCone, kSphere, kCapsule, kPlane, kQuad, kRing };

inline constexpr int kBuiltinMeshCount = 8;

template <>
struct EnumNames<BuiltinMesh> {
    static constexpr std::array<std::string_view, kBuiltinMeshCount> kNames{
        "cube", "cylinder", "cone", "sphere", "capsule", "plane", "quad", "ring"};
};

/// Draws a built-in mesh in one flat colour at its node's world transform, through the cameras
/// that see its `layer` (0 to 31).
class MeshRenderer final : public Component {
  public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    BuiltinMesh mesh = BuiltinMesh::kCube;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int layer = 0;
};

}  // namespace quiver::engine
