/*
 * Recolours a level in a single pass at Start. The direct children of `ground` are matched by
 * name, the component's own subtree is walked to the bottom, and then the light, camera and
 * emitter behind the handles get their colours. Nothing runs per tick, so a colour field changed
 * after Start does not reach what is already painted. Each handle may be empty, and its part is
 * then left out.
 */
#include "game/look/level_dressing.h"

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemies/rotate_object.h"

namespace quiver::game {
namespace {

// A node without a mesh renderer is left as it is, so callers can go by the name alone.
void Paint(engine::Node& node, const engine::Color& color) {
    if (auto* look = node.GetComponent<engine::MeshRenderer>()) {
        look->color = color;
    }
}

}  // namespace

void LevelDressing::Describe(engine::TypeBuilder<LevelDressing>& t) {
    t.Field("ground", &LevelDressing::ground);
    t.Field("sun", &LevelDressing::sun);
    t.Field("sky", &LevelDressing::sky);
    t.Field("orbs", &LevelDressing::orbs);
    t.Field("groundColor", &LevelDressing::groundColor);
    t.Field("bandColor", &LevelDressing::bandColor);
    t.Field("lineColor", &LevelDressing::lineColor);
    t.Field("bushColor", &LevelDressing::bushColor);
    t.Field("wallColor", &LevelDressing::wallColor);
    t.Field("wallTopColor", &LevelDressing::wallTopColor);
    t.Field("sunColor", &LevelDressing::sunColor);
    t.Field("ambientColor", &LevelDressing::ambientColor);
    t.Field("skyColor", &LevelDressing::skyColor);
    t.Field("orbColor", &LevelDressing::orbColor);
}

void LevelDressing::Start() {
    if (ground) {
        for (std::size_t i = 0; i < ground->ChildCount(); ++i) {
            PaintGround(*ground->Child(i));
        }
    }
    PaintWalls(node());
    if (engine::DirectionalLight* light = sun.Get()) {
        light->color = sunColor;
        light->ambientColor = ambientColor;
    }
    if (engine::Camera* camera = sky.Get()) {
        camera->clearColor = skyColor;
    }
    if (engine::ParticleEmitter* emitter = orbs.Get()) {
        emitter->startColor = orbColor;
    }
}

// Looks at the given node only, not at its children. "Grass" must match in full while the rest
// match by prefix: "Band3" takes bandColor, but "Grass2" keeps its colour.
void LevelDressing::PaintGround(engine::Node& node) const {
    const std::string_view name = node.name();
    if (name == "Grass") {
        Paint(node, groundColor);
    } else if (name.starts_with("Band")) {
        Paint(node, bandColor);
    } else if (name.starts_with("Line")) {
        Paint(node, lineColor);
    } else if (name.starts_with("Bush")) {
        Paint(node, bushColor);
    }
}

void LevelDressing::PaintWalls(engine::Node& node) const {
    // A wall is a block with a lighter top face; moving props and enemies keep their colours.
    if (node.GetComponent<RotateObject>() != nullptr) {
        // Returning here ends the descent as well, so a "Block" anywhere below a rotating object
        // is not painted either.
        return;
    }
    const std::string_view name = node.name();
    if (name == "Block") {
        Paint(node, wallColor);
    } else if (name == "Top") {
        Paint(node, wallTopColor);
    }
    // Reached whether or not this node's name matched, so plain grouping nodes are passed through.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        PaintWalls(*node.Child(i));
    }
}

}  // namespace quiver::game
