#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "game/enemies/en_slot_master.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

class EnSlotTest : public quiver::testing::GameFixture {
  protected:
    /// A layout with one good slot and one with `health`, as a scene file gives it.
    std::string Layout(const std::string& health) const {
        return R"({"nodes": [{"name": "Layout", "children": [{"name": "Goblin"}],
            "components": [{"type": "EnSlotMaster", "enems": [
              {"entemplate": "@/Layout/Goblin", "rows": 3, "columns": 3, "hdist": 10, "health": 2},
              {"entemplate": "@/Layout/Goblin", "health": )" +
               health + "}]}]}]}";
    }

    engine::SceneLoader loader{QUIVER_FIXTURES_DIR "/enemies"};
};

TEST_F(EnSlotTest, SlotsReadFromSceneFiles) {
    auto scene = loader.LoadText(Layout("255"), "level.json");
    const auto* master = scene->FindAny("Layout")->GetComponent<EnSlotMaster>();
    ASSERT_EQ(master->enems.size(), 2u);
    EXPECT_EQ(master->enems[0].entemplate.Get(), scene->FindAny("Goblin"));
    EXPECT_EQ(master->enems[0].rows, 3);
    EXPECT_FLOAT_EQ(master->enems[0].hdist, 10.0f);
    EXPECT_EQ(master->enems[1].health, 255);
}

TEST_F(EnSlotTest, HealthOutsideAByteIsRefusedAtTheSlot) {
    for (const char* health : {"256", "-1", "1000"}) {
        try {
            loader.LoadText(Layout(health), "level.json");
            ADD_FAILURE() << health << " was accepted";
        } catch (const engine::SceneError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("level.json: at /nodes/0/components/0/enems/1/health: "
                                   "expected hit points from 0 to 255"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(std::string(health) + " is outside"), std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace quiver::game
