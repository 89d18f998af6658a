#include "game/game_types.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/prefs.h"
#include "game/common/shared_field.h"
#include "game/common/speed_factors.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/level_events.h"
#include "game/level/random_switch.h"
#include "game/progression/analytics_consent.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/facebook_handler_qorvin.h"
#include "game/progression/game_analytics_handler_qorvin.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/l_complete.h"
#include "game/screens/l_fail.h"
#include "game/screens/ui_manager.h"
#include "support/game_fixture.h"

// Two statics planted where the symbol check can find them: one declared as the game declares
// its shared fields, one behind the list's back.
namespace quiver::game::planted {
QUIVER_SHARED_FIELD(int, listedCounter, 0);
int unlistedCounter = 0;
}  // namespace quiver::game::planted

namespace quiver::game {
namespace {

std::vector<std::string> NotAtFirstValue() {
    std::vector<std::string> names;
    for (const SharedField* field : SharedField::All()) {
        if (!field->Kept() && !field->AtFirstValue()) {
            names.emplace_back(field->Name());
        }
    }
    return names;
}

class ResetSharedStateTest : public quiver::testing::GameFixture {};

// Scene loads keep the shared fields, so a run that played, paused, switched layouts and slowed
// down must come back to exactly what a new process starts with.
TEST_F(ResetSharedStateTest, PutsEveryListedFieldBackToItsFirstValue) {
    engine::Prefs::OpenInMemory();
    engine::Scene& scene = NewScene();
    GameManager::instance = scene.CreateNode("GameManager")->AddComponent<GameManager>();
    EnemyController::instance =
        scene.CreateNode("EnemyController")->AddComponent<EnemyController>();
    AnalyticsHandler_Qorvin::Instance =
        scene.CreateNode("Analytics")->AddComponent<AnalyticsHandler_Qorvin>();
    FacebookHandler_Qorvin::Instance =
        scene.CreateNode("Social")->AddComponent<FacebookHandler_Qorvin>();
    GameAnalytics_Handler_Qorvin::Instance =
        scene.CreateNode("Design")->AddComponent<GameAnalytics_Handler_Qorvin>();
    UIManager::main = scene.CreateNode("Screens")->AddComponent<UIManager>();
    InGameController::main = scene.CreateNode("InGame")->AddComponent<InGameController>();
    LComplete::Instance = scene.CreateNode("LComplete")->AddComponent<LComplete>();
    LFail::Instance = scene.CreateNode("LFail")->AddComponent<LFail>();
    UIManager::prevpage = "Garage";
    InGameController::levelearnedcoins = 90;
    InGameController::currentlevel = 12;
    GameManager::paused = false;
    RandomSwitch::baseid = 4;
    RandomSwitch::setid = 2;
    RandomSwitch::CanRandomize = true;
    EnemyController::enemieskilled = 9;
    SpeedFactors::shared = kSlowSpeedFactors;
    FacebookHandler_Qorvin::FacebookShare.Subscribe([] {});
    FacebookHandler_Qorvin::FacebookLoadName.Subscribe([](const std::string&) {});
    AnalyticsConsent::StartSocialSdk(true);
    planted::listedCounter = 3;
    const LevelEvents* connected = &LevelEvents::Listener();
    ASSERT_GE(NotAtFirstValue().size(), 20u);

    ResetSharedState();

    EXPECT_EQ(NotAtFirstValue(), std::vector<std::string>{});
    EXPECT_EQ(planted::listedCounter, 0);
    EXPECT_TRUE(GameManager::paused);
    EXPECT_EQ(EnemyController::bulletspeed, 1.25f);
    EXPECT_FALSE(FacebookHandler_Qorvin::FacebookShare.HasSubscribers());
    EXPECT_TRUE(AnalyticsConsent::Allowed());
    // The folders stay connected: a reset is not a new start-up.
    EXPECT_EQ(&LevelEvents::Listener(), connected);
}

// -- Every static of the game is listed ------------------------------------------------------

/// The writable statics named in an object file's (or an archive's) symbol table whose names
/// contain `part`, without the `quiver::game::` and anonymous namespace prefixes. Names in the
/// house spelling of constants (`kName`) are left out: some constant tables (of function
/// pointers, or built at start-up) land in writable sections too.
std::vector<std::string> WritableStatics(const std::string& file, const std::string& part) {
    const std::string command = "objdump -t -C '" + file + "' | grep -F '" + part + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> names;
    if (pipe == nullptr) {
        return names;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.substr(0, tab).find(" O ") == std::string::npos) {
            continue;
        }
        const std::string left = line.substr(0, tab);
        const std::string section = left.substr(left.rfind(' ') + 1);
        const bool writable =
            section.starts_with(".bss") || section.starts_with(".tbss") ||
            section.starts_with(".tdata") ||
            (section.starts_with(".data") && !section.starts_with(".data.rel.ro"));
        std::string name = line.substr(line.find(' ', tab + 1) + 1);
        name.erase(0, name.find_first_not_of(' '));
        if (name.starts_with(".hidden ")) {
            name.erase(0, 8);
        }
        while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) {
            name.pop_back();
        }
        if (!writable || !name.starts_with("quiver::game::")) {
            continue;
        }
        name.erase(0, std::string_view("quiver::game::").size());
        for (const std::string_view noise : {"(anonymous namespace)::", "[abi:cxx11]"}) {
            for (std::size_t at; (at = name.find(noise)) != std::string::npos;) {
                name.erase(at, noise.size());
            }
        }
        const std::string_view last = std::string_view(name).substr(name.rfind(':') + 1);
        const bool constant = last.size() > 1 && last[0] == 'k' && std::isupper(last[1]);
        // The list and its entries are the machinery itself.
        if (!constant && !name.starts_with("SharedField::") &&
            !last.starts_with("sharedFieldEntry")) {
            names.push_back(name);
        }
    }
    pclose(pipe);
    return names;
}

/// The statics no listed field names. A field lists itself by the name it is defined under,
/// which leaves out the namespaces around the definition ("listedCounter").
std::vector<std::string> Unlisted(const std::vector<std::string>& statics) {
    std::vector<std::string> unlisted;
    for (const std::string& name : statics) {
        bool listed = false;
        for (const SharedField* field : SharedField::All()) {
            const std::string_view own = field->Name();
            listed = listed || name == own ||
                     (name.ends_with(own) && name.ends_with("::" + std::string(own)));
        }
        if (!listed) {
            unlisted.push_back(name);
        }
    }
    return unlisted;
}

TEST(SharedFieldListTest, EveryWritableStaticOfTheGameIsListed) {
    const std::vector<std::string> statics = WritableStatics(QUIVER_GAME_LIBRARY, "quiver::game::");
    ASSERT_GE(statics.size(), 20u) << "objdump found too few statics in " << QUIVER_GAME_LIBRARY;
    EXPECT_EQ(Unlisted(statics), std::vector<std::string>{})
        << "declare these through QUIVER_SHARED_FIELD (or QUIVER_CONNECTION for a listener "
           "connected at start-up), from game/common/shared_field.h";
}

TEST(SharedFieldListTest, FindsAPlantedStaticThatIsNotListed) {
    ++planted::unlistedCounter;  // both planted statics stay in the program
    ++planted::listedCounter;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> statics = WritableStatics(self, "planted::");
    EXPECT_EQ(Unlisted(statics), std::vector<std::string>{"planted::unlistedCounter"});
    ResetSharedState();
    EXPECT_EQ(planted::listedCounter, 0);
    EXPECT_EQ(planted::unlistedCounter, 1);
}

}  // namespace
}  // namespace quiver::game
