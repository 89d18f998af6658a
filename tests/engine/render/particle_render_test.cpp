/*
 * Places single particles by hand and samples pixels to check their position, rotation and depth
 * against meshes. Each test renders once so that the emitter wakes, sets the particle, then calls
 * RenderAgain, which draws without a tick and so gives the emitter no chance to move or age it.
 * World distances become pixel offsets through kPixelsPerUnit, which holds only at z = 5.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/fx/particle_emitter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"

namespace quiver::engine::testing {
namespace {

class ParticleRenderTest : public RenderTest {
  protected:
    ParticleEmitter* AddEmitter(Scene& scene) {
        return scene.CreateNode("Emitter")->AddComponent<ParticleEmitter>();
    }
    // Fields not set here keep the defaults of Particle.
    void Put(ParticleEmitter& emitter, Vec3 position, float rotation, float size, Color color) {
        Particle particle;
        particle.position = position;
        particle.rotation = rotation;
        particle.size = size;
        particle.color = color;
        emitter.SetParticles(std::array{particle});
    }
};

// With a 60 degree view at z = 5 the picture is 5.77 units tall: 33 pixels a unit.
constexpr float kPixelsPerUnit = 192.0f / (2.0f * 5.0f * 0.57735f);

TEST_F(ParticleRenderTest, AParticleAppearsWhereItWasPut) {
    Scene& scene = MakeScene();
    ParticleEmitter* emitter = AddEmitter(scene);
    Render();  // the emitter makes its buffer when it wakes
    Put(*emitter, {0.5f, 1.0f, 5.0f}, 0.0f, 0.5f, {0, 1, 0, 1});
    RenderAgain();
    // The offsets are 16 and 33 pixels, which gives (70, 129). The sprite reaches only about 8
    // pixels from there, so the centre and the mirrored point (38, 63) must stay black.
    const int x = kWidth / 2 + static_cast<int>(0.5f * kPixelsPerUnit);
    const int y = kHeight / 2 + static_cast<int>(1.0f * kPixelsPerUnit);
    EXPECT_TRUE(Near(Pixel(x, y), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(kWidth - x, kHeight - y), {0, 0, 0}));
}

TEST_F(ParticleRenderTest, RotationTurnsTheSpriteInTheViewPlane) {
    // A square's corner is covered upright and uncovered once the square turns 45 degrees.
    const float size = 2.0f;
    // This is 26 pixels, inside the upright half side of 33. At 45 degrees the square covers only
    // points where |x| + |y| is at most 47, and 26 + 26 = 52 falls outside.
    const int corner = static_cast<int>(0.4f * size * kPixelsPerUnit);
    struct Case {
        float rotation;
        bool cornerCovered;
    };
    for (const Case c : {Case{0.0f, true}, Case{45.0f, false}, Case{90.0f, true}}) {
        SCOPED_TRACE(c.rotation);
        Scene& scene = MakeScene();
        ParticleEmitter* emitter = AddEmitter(scene);
        Render();
        Put(*emitter, {0, 0, 5}, c.rotation, size, {1, 1, 1, 1});
        RenderAgain();
        EXPECT_EQ(Pixel(kWidth / 2 + corner, kHeight / 2 + corner).r > 128, c.cornerCovered);
        // Straight above the centre, 26 pixels is covered at all three angles, which shows that
        // the sprite is still drawn when its corner is not.
        EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 + corner).r, 128);
    }
}

TEST_F(ParticleRenderTest, MeshesInFrontHideParticles) {
    Scene& scene = MakeScene();
    ParticleEmitter* emitter = AddEmitter(scene);
    Node* wall = scene.CreateNode("Wall");
    wall->SetLocalPosition({0, 0, 3});
    wall->AddComponent<MeshRenderer>()->color = {1, 0, 0, 1};
    Render();
    // The particle is straight behind the wall, so both compete for the centre pixel.
    Put(*emitter, {0, 0, 6}, 0.0f, 1.0f, {0, 1, 0, 1});
    RenderAgain();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {255, 0, 0}));
}

}  // namespace
}  // namespace quiver::engine::testing
