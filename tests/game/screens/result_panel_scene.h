/*
 * Supplies the shared setup for tests of result panels, whatever their type, as long as Panel has
 * the three label fields and the `animatables` list. Build creates the scene, the hidden panel and
 * its parts and returns the panel, leaving it to the test to begin the scene and show the page.
 * TextOf and EventNames then read back what the panel wrote and which app events were recorded.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/services/social_sdk.h"
#include "engine/ui/text.h"
#include "game/level/level_fixture.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/facebook_handler_qorvin.h"

namespace quiver::game::testing {

/// A scene holding one result panel of type Panel (hidden, as the level holds it) with its
/// three labels and two parts to pop in, and optionally the analytics bridge.
template <typename Panel>
class ResultPanelTest : public quiver::testing::LevelFixture {
  protected:
    Panel& Build(bool withAnalytics = true) {
        scene = &NewScene("GamePlay");
        // The SDK is initialised before the two handler components are added. Passing false gives
        // a scene without either, for checking a panel that has no bridge to report to.
        if (withAnalytics) {
            engine::SocialSdk::Init({});
            scene->CreateNode("Analytics")->AddComponent<AnalyticsHandler_Qorvin>();
            scene->CreateNode("Social")->AddComponent<FacebookHandler_Qorvin>();
        }
        panelNode = scene->CreateNode("Panel");
        panelNode->SetActive(false);
        auto* panel = panelNode->AddComponent<Panel>();
        panel->killcount = Label("KillCount");
        panel->cash = Label("Cash");
        panel->levelno = Label("LevelNo");
        for (const char* part : {"Title", "Buttons"}) {
            engine::Node* node = scene->CreateNode(part, panelNode);
            // Three different values, none of them 1, let a test tell a restored scale from one
            // reset to 1 or with its axes mixed up.
            node->SetLocalScale(engine::Vec3(2, 3, 4));
            panel->animatables.emplace_back(node);
        }
        return *panel;
    }
    // Needs `scene` and `panelNode`, which Build sets before its first call here.
    engine::Text* Label(const char* name) {
        return scene->CreateNode(name, panelNode)->AddComponent<engine::Text>();
    }
    std::string TextOf(const engine::Handle<engine::Text>& label) const { return label->text; }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : appEvents.events) {
            names.push_back(event.name);
        }
        return names;
    }

    engine::Scene* scene = nullptr;
    engine::Node* panelNode = nullptr;
};

}  // namespace quiver::game::testing
