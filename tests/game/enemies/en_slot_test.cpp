/*
 * Loads EnSlotMaster layouts from JSON text and checks the slots that come out, or the SceneError
 * thrown when a number is out of bounds. Single-slot limits are tried on the second slot of the
 * text built by Layout, while the limit on the whole formation uses a generated list of slots.
 * Refusals are matched by their JSON path, so changing the nesting of the layout text changes the
 * expected messages too.
 */
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "game/enemies/en_slot_master.h"
#include "support/game_fixture.h"

namespace quiver::game {
namespace {

class EnSlotTest : public quiver::testing::GameFixture {
  protected:
    /// A layout with one good slot and one with `health` (and `more` fields), as a scene file
    /// gives it.
    std::string Layout(const std::string& health, const std::string& more = "") const {
        // Both arguments are pasted in as raw JSON. `more` follows the health value directly, so
        // it has to start with its own comma, as in `, "rows": 101`. The varied slot has index 1,
        // hence /enems/1 in the expected errors.
        return R"({"nodes": [{"name": "Layout", "children": [{"name": "Goblin"}],
            "components": [{"type": "EnSlotMaster", "enems": [
              {"entemplate": "@/Layout/Goblin", "rows": 3, "columns": 3, "hdist": 10, "health": 2},
              {"entemplate": "@/Layout/Goblin", "health": )" +
               health + more + "}]}]}]}";
    }

    engine::SceneLoader loader{QUIVER_FIXTURES_DIR "/enemies"};
};

TEST_F(EnSlotTest, SlotsReadFromSceneFiles) {
    auto scene = loader.LoadText(Layout("255"), "level.json");
    const auto* master = scene->FindAny("Layout")->GetComponent<EnSlotMaster>();
    ASSERT_EQ(master->enems.size(), 2u);
    // The "@/Layout/Goblin" reference must resolve to the very node in the loaded scene, so
    // pointers are compared.
    EXPECT_EQ(master->enems[0].entemplate.Get(), scene->FindAny("Goblin"));
    EXPECT_EQ(master->enems[0].rows, 3);
    EXPECT_FLOAT_EQ(master->enems[0].hdist, 10.0f);
    EXPECT_EQ(master->enems[1].health, 255);
}

TEST_F(EnSlotTest, HealthOutsideAByteIsRefusedAtTheSlot) {
    // 256 and -1 are the first values past either end; 255 is accepted in the test above.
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
            // The message must also quote the refused value, not just the allowed range.
            EXPECT_NE(message.find(std::string(health) + " is outside"), std::string::npos)
                << message;
        }
    }
}

TEST_F(EnSlotTest, GridSidesAreBoundedAboveOnlySinceBelowOneIsALoneTemplate) {
    const struct {
        const char* side;
        int value;
        bool accepted;
    } cases[] = {{"rows", -1, true},     {"columns", -40, true}, {"rows", 100, true},
                 {"columns", 100, true}, {"rows", 101, false},   {"columns", 5000, false}};
    for (const auto& c : cases) {
        const std::string more = fmt::format(R"(, "{}": {})", c.side, c.value);
        // One try serves both outcomes: a load that returns is checked against `accepted` here,
        // and one that throws is checked in the catch.
        try {
            auto scene = loader.LoadText(Layout("1", more), "level.json");
            EXPECT_TRUE(c.accepted) << c.side << " " << c.value << " was accepted";
            const EnSlot& slot = scene->FindAny("Layout")->GetComponent<EnSlotMaster>()->enems[1];
            // Accepted values are kept as written, not clamped: columns of -40 reads back as -40.
            EXPECT_EQ(std::string_view(c.side) == "rows" ? slot.rows : slot.columns, c.value);
        } catch (const engine::SceneError& error) {
            EXPECT_FALSE(c.accepted) << error.what();
            EXPECT_NE(std::string(error.what())
                          .find(fmt::format("at /nodes/0/components/0/enems/1/{}: expected at "
                                            "most 100 {} ({} is more",
                                            c.side, c.side, c.value)),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(EnSlotTest, FormationsMakingMoreEnemiesThanALevelHoldsAreRefused) {
    struct Case {
        const char* what;
        int slots;
        int side;  // rows and columns of every slot
        bool loads;
    };
    // The limit is 10000 enemies over all slots. One grid of 100 x 100 just fits and two make
    // 20000; 2501 grids of 2 x 2 make 10004, one grid too many. A side of 0 still counts as one
    // enemy, so 10000 such slots just fit.
    const Case cases[] = {
        {"one grid of the largest side", 1, 100, true},
        {"two grids of the largest side", 2, 100, false},
        {"many small grids, one too many", 2501, 2, false},
        {"single members only count once each", 10000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string slots;
        for (int i = 0; i < c.slots; ++i) {
            // Doubled braces are fmt's escape for literal JSON braces; the first placeholder puts
            // a comma before every slot but the first.
            slots +=
                fmt::format(R"({}{{"entemplate": "@/Layout/Goblin", "rows": {}, "columns": {}}})",
                            i == 0 ? "" : ", ", c.side, c.side);
        }
        const std::string text = R"({"nodes": [{"name": "Layout", "children": [{"name": "Goblin"}],
            "components": [{"type": "EnSlotMaster", "enems": [)" +
                                 slots + "]}]}]}";
        try {
            loader.LoadText(text, "level.json");
            EXPECT_TRUE(c.loads) << "was accepted";
        } catch (const engine::SceneError& error) {
            EXPECT_FALSE(c.loads) << error.what();
            // The path ends at the list, without a slot index, because the total belongs to all
            // slots together.
            EXPECT_NE(std::string(error.what())
                          .find("level.json: at /nodes/0/components/0/enems: expected formations "
                                "of at most 10000 enemies in all"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace quiver::game
