#pragma once

#include "engine/core/node.h"
#include "engine/math/types.h"
#include "engine/render/transform_history.h"

namespace quiver::engine {

/// What every world pass of one frame needs from the camera and the light.
struct RenderView {
    Mat4 viewProjection{1.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 cameraForward{0.0f, 0.0f, 1.0f};
    Vec3 lightDirection{0.0f, 0.0f, 1.0f};  // the way the light travels
    Vec3 lightColor{1.0f};                  // colour times intensity
    Vec3 ambientColor{0.4f};
    /// Where the frame falls between the last two ticks; without a history, at the last one.
    const TransformHistory* history = nullptr;
    float alpha = 1.0f;

    Mat4 WorldMatrix(const Node& node) const {
        return history != nullptr ? history->WorldMatrix(node, alpha) : node.LocalToWorld();
    }
};

}  // namespace quiver::engine
