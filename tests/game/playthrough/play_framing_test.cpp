#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/level/player.h"
#include "game/playthrough/fresh_program.h"

namespace quiver::game {
namespace {

constexpr float kInSight = 200.0f;  // past where enemies wake (155), so they are seen coming

/// Where a world point lands on the screen through the follow camera standing behind `at`,
/// in pixels from the bottom-left.
engine::Vec2 OnScreen(const Player& archer, engine::Vec3 at, engine::Vec3 point, int width,
                      int height) {
    const engine::Camera& camera = *archer.cam;
    const engine::Mat4 clip =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
        engine::Camera::ViewMatrixAt(at + archer.diff, camera.node().Rotation());
    const engine::Vec4 p = clip * engine::Vec4(point, 1.0f);
    return {(p.x / p.w + 1.0f) * 0.5f * static_cast<float>(width),
            (p.y / p.w + 1.0f) * 0.5f * static_cast<float>(height)};
}

/// The level's view keeps the archer and what lies ahead of it below the head-up bar, on
/// phones from 9:16 to 9:21, with and without a notch and a home bar.
TEST(PlayFramingTest, TheArcherAndWhatLiesAheadStayBelowTheTopBar) {
    struct Case {
        int width, height;
        engine::ScreenInsets insets;
    };
    const Case cases[] = {
        {540, 960, {}},
        {540, 1170, {}},
        {540, 1260, {}},
        {540, 960, {0, 0, 60, 30}},
        {540, 1170, {0, 0, 90, 60}},
        {540, 1260, {0, 0, 110, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " top inset " +
                     std::to_string(c.insets.top));
        FreshProgram program(1);
        engine::Input::SetScreenSize(c.width, c.height);
        engine::Input::SetSafeInsets(c.insets);
        engine::Engine engine(program.library.Source());
        engine.LoadNow("GamePlay");
        // A tap starts play; the finger held still keeps time running while the bar slides in.
        engine::Input::QueueDown({270.0f, 300.0f});
        engine.Tick();
        engine::Input::QueueUp({270.0f, 300.0f});
        engine.Tick();
        engine::Input::QueueDown({270.0f, 300.0f});
        for (int tick = 0; tick < 120; ++tick) {
            engine.Tick();
        }
        const Player* archer = engine.scene()->FindComponent<Player>();
        const engine::Node* bar = engine.scene()->FindPath("/Canvas/InGame/TopBar");
        ASSERT_TRUE(archer != nullptr && archer->cam && bar != nullptr);
        const float barBottom = bar->GetComponent<engine::RectTransform>()->ScreenRect().min.y;
        ASSERT_LT(barBottom, static_cast<float>(c.height));
        const engine::Vec3 at = archer->node().Position();
        for (float ahead = 0.0f; ahead <= kInSight; ahead += 5.0f) {
            for (const float side : {-40.0f, 0.0f, 40.0f}) {
                const engine::Vec2 seen =
                    OnScreen(*archer, at, at + engine::Vec3(side, ahead, 0.0f), c.width, c.height);
                EXPECT_LT(seen.y, barBottom) << ahead << " ahead, " << side << " aside";
                EXPECT_GT(seen.y, static_cast<float>(c.insets.bottom)) << ahead << " ahead";
            }
        }
    }
}

}  // namespace
}  // namespace quiver::game
