#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::engine {
class Camera;
class DirectionalLight;
class Node;
class ParticleEmitter;
}  // namespace quiver::engine

namespace quiver::game {

/// The look of one base layout, set on its node: when the layout is the one in play it paints
/// the shared ground (its grass, bands, lines and bushes), the walls of its own subtree (their
/// blocks and top faces), the sun's light, the sky and the colour of the enemies' orbs, so each
/// base reads as a place of its own, chosen by table or at random. Only colours change.
class LevelDressing : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LevelDressing>& t);

    void Start() override;

    engine::Handle<engine::Node> ground;
    engine::Handle<engine::DirectionalLight> sun;
    engine::Handle<engine::Camera> sky;
    engine::Handle<engine::ParticleEmitter> orbs;
    engine::Color groundColor{0.55f, 0.71f, 0.50f, 1.0f};
    engine::Color bandColor{0.52f, 0.68f, 0.47f, 1.0f};
    engine::Color lineColor{0.48f, 0.62f, 0.43f, 1.0f};
    engine::Color bushColor{0.61f, 0.75f, 0.46f, 1.0f};
    engine::Color wallColor{0.42f, 0.48f, 0.56f, 1.0f};
    engine::Color wallTopColor{0.65f, 0.71f, 0.78f, 1.0f};
    engine::Color sunColor{1.0f, 0.95f, 0.86f, 1.0f};
    engine::Color ambientColor{0.43f, 0.46f, 0.50f, 1.0f};
    engine::Color skyColor{0.66f, 0.78f, 0.91f, 1.0f};
    engine::Color orbColor{0.76f, 0.19f, 0.04f, 1.0f};

  private:
    void PaintGround(engine::Node& node) const;
    void PaintWalls(engine::Node& node) const;
};

}  // namespace quiver::game
