#pragma once

#include <cstddef>

namespace quiver::engine {

/// Bounds on what a scene file may ask for. No real scene comes near them (the largest level is
/// about 25 KB and 600 nodes); they exist so that a broken or hostile file fails to load with a
/// message instead of exhausting memory or the stack.
struct SceneLimits {
    /// Bytes of one scene or included file.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
    /// Nesting of JSON values in one file, and of nodes (children and includes) in a scene.
    static constexpr int kMaxDepth = 64;
    /// Nodes of a whole scene, counted after every include is expanded.
    static constexpr std::size_t kMaxNodes = 20000;
    /// Particles one emitter keeps.
    static constexpr int kMaxParticles = 10000;
    /// Particles all emitters keep together, copies made in play included: a scene of many
    /// emitters, or formations of a template that holds one, share this room.
    static constexpr std::size_t kMaxParticlesInAll = 1'000'000;
    /// Rows, or columns, of a grid of copies made from one template.
    static constexpr int kMaxGridSide = 100;
    /// Enemies the formations of one layout may make in all, at their largest draw.
    static constexpr int kMaxFormationMembers = 10000;
    /// Nodes the formations of one layout copy in play, the templates' children counted: room
    /// for the most members of a real enemy, whose template is about twenty nodes.
    static constexpr std::size_t kMaxFormationNodes = 200000;
    /// Bytes of decoded pictures (RGBA) that all video players hold together: the picture
    /// shown, the few decoded ahead and the one being decoded. A 2048 x 2048 picture is 16 MiB.
    static constexpr std::size_t kMaxDecodedPictureBytes = std::size_t{64} << 20;
    /// Bytes one downloaded picture may take decoded (RGBA), checked before it is decoded.
    static constexpr std::size_t kMaxDownloadedPictureBytes = std::size_t{64} << 20;
};

}  // namespace quiver::engine
