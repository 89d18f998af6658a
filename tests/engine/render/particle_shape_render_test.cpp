#include <gtest/gtest.h>

#include <array>

#include "engine/fx/particle_emitter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"

namespace quiver::engine::testing {
namespace {

// With a 60 degree view at z = 5 the picture is 5.77 units tall: 33 pixels a unit.
constexpr float kPixelsPerUnit = 192.0f / (2.0f * 5.0f * 0.57735f);
constexpr float kSize = 3.0f;
constexpr float kHalfPixels = kSize * 0.5f * kPixelsPerUnit;

class ParticleShapeRenderTest : public RenderTest {
  protected:
    /// One white particle of `shape` at the centre of the picture, turned by `rotation`.
    void Show(ParticleShape shape, float rotation) {
        Scene& scene = MakeScene();
        emitter_ = scene.CreateNode("Emitter")->AddComponent<ParticleEmitter>();
        emitter_->shape = shape;
        Render();
        Particle particle;
        particle.position = {0.0f, 0.0f, 5.0f};
        particle.rotation = rotation;
        particle.size = kSize;
        particle.color = {1, 1, 1, 1};
        emitter_->SetParticles(std::array{particle});
        RenderAgain();
    }
    /// Whether the sprite covers the point (x, y), in halves of its size from its centre.
    bool Covered(float x, float y) const {
        return Pixel(kWidth / 2 + static_cast<int>(x * kHalfPixels),
                     kHeight / 2 + static_cast<int>(y * kHalfPixels))
                   .r > 128;
    }

    ParticleEmitter* emitter_ = nullptr;
};

TEST_F(ParticleShapeRenderTest, AnArrowIsThinAndPointsAlongItsRotation) {
    Show(ParticleShape::kArrow, 0.0f);
    EXPECT_TRUE(Covered(0.0f, 0.3f));
    EXPECT_TRUE(Covered(0.0f, -0.3f));
    EXPECT_FALSE(Covered(0.45f, 0.0f));
    EXPECT_FALSE(Covered(-0.45f, 0.0f));
    EXPECT_TRUE(Covered(0.18f, 0.6f));  // the head, wider than the shaft, at the top
    EXPECT_FALSE(Covered(0.18f, -0.6f));

    // Turned 90 degrees it lies across the picture, head toward +x.
    Show(ParticleShape::kArrow, 90.0f);
    EXPECT_TRUE(Covered(0.3f, 0.0f));
    EXPECT_FALSE(Covered(0.0f, 0.45f));
    EXPECT_TRUE(Covered(0.6f, 0.18f));
    EXPECT_FALSE(Covered(-0.6f, 0.18f));
}

TEST_F(ParticleShapeRenderTest, AnOrbIsRoundWhereASquareFillsItsCorners) {
    Show(ParticleShape::kOrb, 30.0f);
    for (const auto& [x, y] : std::array<std::array<float, 2>, 4>{
             {{0.5f, 0.0f}, {0.0f, -0.5f}, {0.35f, 0.35f}, {-0.35f, 0.35f}}}) {
        EXPECT_TRUE(Covered(x, y)) << x << ", " << y;
    }
    EXPECT_FALSE(Covered(0.75f, 0.75f));
    EXPECT_FALSE(Covered(0.0f, 0.95f));

    Show(ParticleShape::kSquare, 0.0f);
    EXPECT_TRUE(Covered(0.75f, 0.75f));
}

TEST_F(ParticleShapeRenderTest, AParticleOnTheGroundIsNotCutInHalfByIt) {
    Scene& scene = MakeScene();
    Node* ground = scene.CreateNode("Ground");
    ground->SetLocalPosition({0.0f, 0.0f, 5.0f});
    ground->SetLocalEuler({45.0f, 0.0f, 0.0f});  // its lower half leans toward the camera
    ground->SetLocalScale(Vec3(20.0f));
    MeshRenderer* renderer = ground->AddComponent<MeshRenderer>();
    renderer->mesh = BuiltinMesh::kQuad;
    renderer->color = {1, 0, 0, 1};
    emitter_ = scene.CreateNode("Emitter")->AddComponent<ParticleEmitter>();
    emitter_->shape = ParticleShape::kCircle;
    Render();
    Particle particle;
    particle.position = {0.0f, 0.0f, 5.0f};
    particle.size = kSize;
    particle.color = {0, 1, 0, 1};
    emitter_->SetParticles(std::array{particle});
    RenderAgain();
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 + static_cast<int>(0.5f * kHalfPixels)),
                     {0, 255, 0}, 40));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 - static_cast<int>(0.5f * kHalfPixels)),
                     {0, 255, 0}, 40));
}

}  // namespace
}  // namespace quiver::engine::testing
