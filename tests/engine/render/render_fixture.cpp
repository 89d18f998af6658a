/*
 * Implements the fixture that the render tests share: one offscreen renderer for the whole
 * process, and an engine with a fresh scene for each MakeScene call. SetUpTestSuite tries to make
 * the renderer and keeps the error text if that fails, and SetUp turns a missing renderer into a
 * skip or a failure. A test body then calls MakeScene, fills the scene and calls Render, which
 * ticks, draws and reads the picture into pixels_. Pixel, CountPixels and Near work on that last
 * picture, so they need a render before them.
 */
#include "engine/render/render_fixture.h"
#include "engine/process_state.h"

#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"

namespace quiver::engine::testing {

// Returned by reference so that SetUpTestSuite can fill it. Being a static local, it outlives each
// suite and is reused by the next.
std::unique_ptr<OffscreenRenderer>& RenderTest::Renderer() {
    static std::unique_ptr<OffscreenRenderer> renderer;
    return renderer;
}

std::string& RenderTest::Failure() {
    static std::string failure;
    return failure;
}

// Only the exact value "gles" selects ES; an unset variable or other text means desktop GL.
bool RenderTest::OnGles() {
    const char* context = std::getenv("QUIVER_TEST_CONTEXT");
    return context != nullptr && std::string_view(context) == "gles";
}

void RenderTest::SetUpTestSuite() {
    // Runs once per derived suite. A renderer already made is kept, and a failure already recorded
    // is not tried again.
    if (Renderer() != nullptr || !Failure().empty()) {
        return;
    }
    try {
        Renderer() = std::make_unique<OffscreenRenderer>(kWidth, kHeight, OnGles());
    } catch (const std::exception& error) {
        Failure() = error.what();
    }
}

int RenderTest::CountPixels(const std::function<bool(const Rgba&)>& test) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            count += test(Pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

void RenderTest::SetUp() {
    // The ES run is asked for by name, so a context it cannot make is a failure, not a skip.
    if (Renderer() == nullptr && OnGles()) {
        GTEST_FAIL() << "no OpenGL ES 3.0 context: " << Failure();
    }
    if (Renderer() == nullptr) {
        GTEST_SKIP() << "no OpenGL 3.3 context can be made on this machine: " << Failure();
    }
}

Scene& RenderTest::MakeScene() {
    ResetProcessState();
    // Set after the reset, so the reset cannot undo it.
    Input::SetScreenSize(kWidth, kHeight);
    engine_ = std::make_unique<Engine>([](const std::string& name) -> std::unique_ptr<Scene> {
        // Scenes are handed over by SetScene below, so a load by name is a mistake in the test and
        // should be loud.
        throw std::runtime_error("no scene " + name + " in render tests");
    });
    auto scene = std::make_unique<Scene>("Render");
    Node* cameraNode = scene->CreateNode("Camera");
    Camera* camera = cameraNode->AddComponent<Camera>();
    camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera->fieldOfView = 60.0f;
    Node* lightNode = scene->CreateNode("Light");
    DirectionalLight* light = lightNode->AddComponent<DirectionalLight>();
    // Straight along the view: faces toward the camera are fully lit, in the light's colour.
    light->color = {1.0f, 1.0f, 1.0f, 1.0f};
    light->intensity = 1.0f;
    // Without ambient light, a face turned away from the light stays dark and fails a brightness
    // check.
    light->ambientColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // Taken before the move, which leaves the pointer null while the scene itself stays where it
    // is. The reference is good until the next MakeScene replaces the engine.
    Scene& ref = *scene;
    engine_->SetScene(std::move(scene));
    return ref;
}

void RenderTest::Render(int ticks) {
    // With ticks = 0 this only draws. MakeScene must have run, or engine_ is null.
    for (int i = 0; i < ticks; ++i) {
        engine_->Tick();
    }
    RenderAgain();
}

void RenderTest::RenderAgain() {
    Renderer()->Render(engine_->scene());
    Renderer()->ReadPixels(pixels_);
}

void RenderTest::RenderBetween(const TransformHistory& history, float alpha) {
    Renderer()->Render(engine_->scene(), &history, alpha);
    Renderer()->ReadPixels(pixels_);
}

Rgba RenderTest::Pixel(int x, int y) const {
    // The buffer starts with the top row while y counts from the bottom. Pixel(0, 0) is row 191,
    // so it starts at byte 191 * 108 * 4 = 82512. Coordinates are not checked: y = -1 would read
    // past the end.
    const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y);
    const std::size_t at = (row * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
    // Alpha is not compared. The limit is inclusive: with a tolerance of 6, 249 is near 255 and
    // 248 is not.
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace quiver::engine::testing
