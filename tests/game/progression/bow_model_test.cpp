/*
 * Checks bows by reducing each one to a text description, so that two bows can be compared as
 * strings. Bows come about in three ways here: through a BowModel component whose style is set
 * before the scene begins, through a direct BuildBow call, and through CarriedBow, which follows
 * the choice stored in Prefs. A bow built directly on a plain node serves as the reference for the
 * carried bow and for the out-of-range style.
 */
#include "game/progression/bow_model.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/prefs_keys.h"
#include "game/level/level_fixture.h"
#include "game/progression/bow_shape.h"
#include "game/progression/carried_bow.h"
#include "game/progression/garage_manager.h"
#include "support/trace_fields.h"

namespace quiver::game {
namespace {

using engine::Node;
using quiver::testing::TraceFieldsOf;

/// What a bow looks like, as text: every piece's mesh, colour and size.
std::string Look(const Node& bow) {
    // Only direct children are visited, and in order, so the same pieces in another order give a
    // different text. Position, rotation and the z size are left out: bows that differ only there
    // compare as equal.
    std::string look;
    for (std::size_t i = 0; i < bow.ChildCount(); ++i) {
        const Node& piece = *bow.Child(i);
        const auto* renderer = piece.GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr) {
            continue;
        }
        const engine::Color c = renderer->color;
        const engine::Vec3 s = piece.LocalScale();
        look += piece.name() + ":" + std::to_string(static_cast<int>(renderer->mesh)) + ":" +
                std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ":" +
                std::to_string(s.x) + "," + std::to_string(s.y) + ";";
    }
    return look;
}

class BowModelTest : public quiver::testing::LevelFixture {
  protected:
    BowModelTest() { scene = &NewScene("Menu"); }
    engine::Scene* scene = nullptr;
};

TEST_F(BowModelTest, FifteenBowsEachWithItsOwnShapeAndColours) {
    std::vector<BowModel*> models;
    for (int style = 0; style < GarageManager::kBowCount; ++style) {
        models.push_back(
            scene->CreateNode("Bow" + std::to_string(style))->AddComponent<BowModel>());
        // The style has to be in place before BeginScene, since the looks are read straight after
        // it.
        models.back()->style = style;
    }
    BeginScene();
    std::set<std::string> looks;
    std::set<std::string> limbColours;
    for (const BowModel* model : models) {
        const Node& bow = model->node();
        ASSERT_GE(bow.ChildCount(), 6u);
        looks.insert(Look(bow));
        const auto* limb = bow.FindChild("Limb00")->GetComponent<engine::MeshRenderer>();
        limbColours.insert(std::to_string(limb->color.r) + std::to_string(limb->color.g) +
                           std::to_string(limb->color.b));
    }
    // A set drops duplicates, so the sizes match only if no two looks are the same; one repeat
    // among fifteen would give 14 against 15.
    EXPECT_EQ(looks.size(), models.size());
    EXPECT_EQ(limbColours.size(), models.size());
}

TEST_F(BowModelTest, TheBowStandsUprightAboutTheGripWithTheStringBehind) {
    Node* bow = scene->CreateNode("Bow");
    BuildBow(*bow, 6);
    const Node* grip = bow->FindChild("Grip");
    const Node* string = bow->FindChild("String");
    ASSERT_NE(grip, nullptr);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(grip->LocalPosition(), engine::Vec3(0.0f));
    EXPECT_LT(string->LocalPosition().z, -0.3f);
    EXPECT_GT(string->LocalScale().y, 4.0f);  // tip to tip
}

TEST_F(BowModelTest, AStyleOutsideTheRangeBuildsTheFirstBow) {
    Node* first = scene->CreateNode("First");
    Node* odd = scene->CreateNode("Odd");
    BuildBow(*first, 0);
    BuildBow(*odd, 99);
    EXPECT_EQ(Look(*odd), Look(*first));
}

TEST_F(BowModelTest, TheArcherCarriesTheChosenBowAndTracesTheStoredChoice) {
    // Characters 0 and 3 are '1', so the chosen bow 3 is an owned one too. Both values are stored
    // before the component exists, so it cannot start from an empty store.
    engine::Prefs::SetString(kBowLockKey, "10010000000000000000");
    engine::Prefs::SetInt(kBowKey, 3);
    auto* carried = scene->CreateNode("Bow")->AddComponent<CarriedBow>();
    Node* expected = scene->CreateNode("Expected");
    BuildBow(*expected, 3);
    BeginScene();
    EXPECT_EQ(Look(carried->node()), Look(*expected));
    const nlohmann::json tick = TraceFieldsOf(*carried);
    EXPECT_EQ(tick["bows"], "10010000000000000000");
    EXPECT_EQ(tick["currentbow"], 3);
}

}  // namespace
}  // namespace quiver::game
