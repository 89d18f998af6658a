#include "engine/platform/sdl/sdl_game_loop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr float kStep = 0.2f;  // world units a tick

/// Slides its node to the right every tick.
class Slide : public Component {
  public:
    void Update() override { node().SetLocalPosition(node().LocalPosition() + Vec3(kStep, 0, 0)); }
};

// The windowed loop itself on the offscreen driver, with a made-up clock ticking at 120 Hz:
// twice a tick, so every other pass runs no tick.
class SdlGameLoopTest : public ::quiver::testing::EngineFixture {
  protected:
    void SetUp() override {
        Scene& scene = NewScene();
        Camera* camera = scene.CreateNode("Camera")->AddComponent<Camera>();
        camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        camera->fieldOfView = 60.0f;
        // Along the view, no ambient: only the box's face toward the camera is lit.
        auto* light = scene.CreateNode("Light")->AddComponent<DirectionalLight>();
        light->ambientColor = {0.0f, 0.0f, 0.0f, 1.0f};
        box_ = scene.CreateNode("Box");
        box_->SetLocalPosition({-1.0f, 0.0f, 6.0f});
        auto* mesh = box_->AddComponent<MeshRenderer>();
        mesh->mesh = BuiltinMesh::kCube;
        mesh->color = {1.0f, 0.2f, 0.2f, 1.0f};
        box_->AddComponent<Slide>();
        BeginScene();
        try {
            loop_ = std::make_unique<SdlGameLoop>(
                engine, WindowOptions{.width = kWidth, .height = kHeight, .offscreen = true});
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no window can be made here: " << error.what();
        }
        loop_->UseClock([this] { return now_++; }, 120, 120);
    }

    /// One pass of the loop, then the mean column of the lit pixels it left on the screen.
    float StepAndLook() {
        EXPECT_TRUE(loop_->Step([] { return true; }));
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
        pixels_.resize(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        double sum = 0.0;
        int lit = 0;
        for (int i = 0; i < width * height; ++i) {
            if (pixels_[static_cast<std::size_t>(i) * 4] > 60) {
                sum += i % width;
                ++lit;
            }
        }
        EXPECT_GT(lit, 0) << "the box is on the screen";
        return lit > 0 ? static_cast<float>(sum / lit) : -1.0f;
    }

    Node* box_ = nullptr;
    std::unique_ptr<SdlGameLoop> loop_;
    std::uint64_t now_ = 0;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(SdlGameLoopTest, EveryFrameOfAFastScreenDrawsTheMeshBetweenItsTickPositions) {
    // The first two passes draw the box where it starts: nothing before it to come from.
    StepAndLook();
    StepAndLook();
    const std::int64_t ticksBefore = Time::FrameCount();
    std::vector<float> drawn;
    std::vector<bool> ticked;
    for (int pass = 0; pass < 12; ++pass) {
        const std::int64_t ticks = Time::FrameCount();
        drawn.push_back(StepAndLook());
        ticked.push_back(Time::FrameCount() > ticks);
    }
    EXPECT_EQ(Time::FrameCount() - ticksBefore, 6) << "the ticks keep to 60 Hz";
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(drawn[i], drawn[i - 1] + 0.5f) << "each frame shows a new position";
        EXPECT_NE(ticked[i], ticked[i - 1]);
    }
    // A pass without a tick falls half way between two ticks, and so does the box it draws:
    // half way between the frames drawn right after those ticks.
    for (std::size_t i = 1; i + 1 < drawn.size(); ++i) {
        if (!ticked[i]) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(drawn[i], (drawn[i - 1] + drawn[i + 1]) / 2.0f, 0.3f);
        }
    }
}

}  // namespace
}  // namespace quiver::engine
