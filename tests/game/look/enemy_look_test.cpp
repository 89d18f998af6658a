/*
 * Checks how an enemy's look follows its name, its health record and its movement. The first test
 * calls the static colour and hit point functions directly, while the others build an enemy by
 * hand, begin the scene and read the result from its nodes after a tick. Changes are made between
 * ticks, because the look reacts to what differs from the tick before. Enemies face down the
 * screen with their tops toward -z, so upright here means an up vector of (0, 0, -1).
 */
#include "game/look/enemy_look.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/enemies/enemy_controller.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

using engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1, with full alpha. 0xE04848 gives 224/255, about 0.878,
// for red and 72/255, about 0.282, for green and blue.
Color Hex(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

// The tolerance is about half of one 8-bit step (1/255 is about 0.0039), so neighbouring shades
// still count as different. Alpha is not compared.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.002f);
    EXPECT_NEAR(actual.g, expected.g, 0.002f);
    EXPECT_NEAR(actual.b, expected.b, 0.002f);
}

// The body colour runs from red at one hit point through magenta at three to purple at five, and
// stays purple above that. Two hit points fall halfway between the first pair: the red channel is
// (224 + 176) / 2 = 200. Names that are not a plain number, and the numbers 0, -3 and 300, count
// as one hit point, while 40 is kept as it is.
TEST(EnemyLookColors, FollowHitPointsReadFromTheName) {
    const Color red = Hex(0xE04848);
    const Color magenta = Hex(0xB03A8C);
    const Color purple = Hex(0x5B2A86);
    const Color redToMagenta{(red.r + magenta.r) / 2, (red.g + magenta.g) / 2,
                             (red.b + magenta.b) / 2, 1.0f};
    struct Case {
        const char* name;
        int hitPoints;
        Color body;
    };
    const Case cases[] = {
        {"1", 1, red},      {"2", 2, redToMagenta}, {"3", 3, magenta}, {"5", 5, purple},
        {"40", 40, purple}, {"0", 1, red},          {"Enemy", 1, red}, {"", 1, red},
        {"3x", 1, red},     {"-3", 1, red},         {"300", 1, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnemyLook::HitPointsOf(c.name), c.hitPoints);
        ExpectColorNear(EnemyLook::BodyColor(EnemyLook::HitPointsOf(c.name)), c.body);
    }
    // Four hit points sit halfway between three and five.
    ExpectColorNear(
        EnemyLook::BodyColor(4),
        {(magenta.r + purple.r) / 2, (magenta.g + purple.g) / 2, (magenta.b + purple.b) / 2, 1.0f});
}

class EnemyLookTest : public testing::GameFixture {
  protected:
    /// An enemy as the prefab builds it: body, trim and an eye under "Model".
    engine::Node* MakeEnemy(engine::Scene& scene, const std::string& name) {
        engine::Node* enemy = scene.CreateNode(name);
        enemy->SetEuler({90.0f, 90.0f, -90.0f});  // facing -y, as the game turns it
        enemy->AddComponent<EnemyLook>();
        engine::Node* model = scene.CreateNode("Model", enemy);
        body = scene.CreateNode("Body", model)->AddComponent<engine::MeshRenderer>();
        trim = scene.CreateNode("Trim", model)->AddComponent<engine::MeshRenderer>();
        eye = scene.CreateNode("Eye", model)->AddComponent<engine::MeshRenderer>();
        eye->color = {1, 1, 1, 1};
        return enemy;
    }

    // These point into the enemy built last by MakeEnemy. A copy made with Instantiate has
    // renderers of its own, which are not reached from here.
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* trim = nullptr;
    engine::MeshRenderer* eye = nullptr;
};

TEST_F(EnemyLookTest, ColoursBodyAndTrimAndFollowsARename) {
    engine::Scene& scene = NewScene();
    engine::Node* enemy = MakeEnemy(scene, "Enemy");
    BeginScene();
    Tick();
    ExpectColorNear(body->color, Hex(0xE04848));
    ExpectColorNear(trim->color, EnemyLook::TrimColor(Hex(0xE04848)));
    EXPECT_EQ(eye->color, (Color{1, 1, 1, 1}));

    // The formation set-up renames members by their hit points once play has begun.
    enemy->SetName("5");
    Tick();
    ExpectColorNear(body->color, Hex(0x5B2A86));
    // Five hit points also make the model larger, not just purple.
    EXPECT_GT(enemy->FindChild("Model")->LocalScale().x, 1.0f);
}

TEST_F(EnemyLookTest, OnlyEnemiesThatFireCarryTheOrb) {
    struct Case {
        const char* name;
        bool orb;
    };
    for (const Case& c : {Case{"1", false}, Case{"0", false}, Case{"2", true}, Case{"5", true}}) {
        SCOPED_TRACE(c.name);
        engine::Scene& scene = NewScene();
        engine::Node* enemy = MakeEnemy(scene, c.name);
        // Added before the scene begins, so the look finds it in place from its first tick.
        engine::Node* orb = scene.CreateNode("Orb", enemy->FindChild("Model"));
        BeginScene();
        Tick();
        EXPECT_EQ(orb->ActiveSelf(), c.orb);
    }
}

TEST_F(EnemyLookTest, AHitFlashesTheBodyWhiteAndItFadesBack) {
    engine::Scene& scene = NewScene();
    engine::Node* enemy = MakeEnemy(scene, "3");
    // The controller only holds the records here; it never begins.
    engine::Node* holder = scene.CreateNode("EnemyController");
    holder->SetActive(false);
    auto* enemies = holder->AddComponent<EnemyController>();
    enemies->enemy.push_back(Enemy{});
    enemies->enemy.back().en = enemy;
    enemies->enemy.back().health = 3;
    EnemyController::instance = enemies;
    BeginScene();
    // Lets the look see the full health of 3 first; a hit is a drop from a value already seen.
    Tick();
    const Color rest = body->color;
    enemies->enemy.back().health = 2;
    Tick();
    // Green is low in the resting magenta, 58/255 or about 0.23, so a turn toward white shows
    // clearly there.
    EXPECT_GT(body->color.g, rest.g + 0.3f) << "a hit whitens the body";
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    ExpectColorNear(body->color, rest);
    // The instance is static and outlives this scene, so it is cleared to keep these records out
    // of later tests.
    EnemyController::instance = nullptr;
}

TEST_F(EnemyLookTest, FormationCopiesDoNotGrowTwice) {
    engine::Scene& scene = NewScene();
    engine::Node* enemy = MakeEnemy(scene, "5");
    BeginScene();
    Tick();
    const engine::Vec3 grown = enemy->FindChild("Model")->LocalScale();
    // The copy starts from a model that is already enlarged. Applying a growth factor g again
    // would give g squared, so the sizes must match exactly.
    engine::Node* copy = scene.Instantiate(*enemy);
    Tick();
    EXPECT_EQ(copy->FindChild("Model")->LocalScale(), grown);
}

TEST_F(EnemyLookTest, LeansTowardWhereItWalksAndNotAfterAJump) {
    engine::Scene& scene = NewScene();
    engine::Node* enemy = MakeEnemy(scene, "1");
    BeginScene();
    Tick();
    engine::Node* model = enemy->FindChild("Model");
    for (int i = 0; i < 30; ++i) {
        enemy->SetPosition(enemy->Position() + engine::Vec3(0.0f, -0.3f, 0.0f));  // where it faces
        Tick();
    }
    // The model's top tips toward the walk, down the screen.
    const engine::Vec3 up = model->Up();
    // Together the two limits allow a lean between about 9 and 26 degrees: sin 9 is roughly 0.15
    // and cos 26 roughly 0.9.
    EXPECT_LT(up.y, -0.15f);
    EXPECT_LT(up.z, -0.9f);

    // A reset puts it back in one step; that is no walk to lean into.
    enemy->SetPosition({0.0f, 0.0f, 0.0f});
    Tick(30);
    EXPECT_NEAR(glm::dot(model->Up(), engine::Vec3(0, 0, -1)), 1.0f, 1e-3f);
}

// Once an enemy stands still and its lean has eased out, the look has nothing to do until the
// enemy walks again; whichever enemy walks then, with whichever model, leans.
TEST_F(EnemyLookTest, LeansAgainAfterStandingInACopyAndWithANewModel) {
    engine::Scene& scene = NewScene();
    engine::Node* enemy = MakeEnemy(scene, "1");
    BeginScene();
    Tick();
    const auto walk = [this](engine::Node* walker) {
        for (int i = 0; i < 30; ++i) {
            walker->SetPosition(walker->Position() + engine::Vec3(0.0f, -0.3f, 0.0f));
            Tick();
        }
    };
    const auto leans = [](engine::Node* walker) {
        const engine::Vec3 up = walker->FindChild("Model")->Up();
        return up.y < -0.15f && up.z < -0.9f;
    };
    const auto upright = [](engine::Node* walker) {
        return glm::dot(walker->FindChild("Model")->Up(), engine::Vec3(0, 0, -1)) > 1.0f - 1e-3f;
    };
    walk(enemy);
    Tick(600);  // long enough for the lean to settle to the last bit
    ASSERT_TRUE(upright(enemy));

    walk(enemy);
    EXPECT_TRUE(leans(enemy)) << "walking again";
    Tick(600);

    // Copied while the original is at rest, so the copy must not inherit a state in which it no
    // longer watches for movement.
    engine::Node* copy = scene.Instantiate(*enemy);
    walk(copy);
    EXPECT_TRUE(leans(copy)) << "the copy";
    EXPECT_TRUE(upright(enemy)) << "the original stood still";
    Tick(600);

    // The tick after this runs with no model at all, and the look must then pick up the new node
    // by its name. The body, trim and eye pointers belonged to the old model, so nothing below may
    // use them.
    scene.Destroy(enemy->FindChild("Model"));
    Tick();
    engine::Node* model = scene.CreateNode("Model", enemy);
    walk(enemy);
    EXPECT_TRUE(leans(enemy)) << "a new model";
    EXPECT_EQ(enemy->FindChild("Model"), model);
}

}  // namespace
}  // namespace quiver::game
