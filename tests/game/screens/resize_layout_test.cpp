/*
 * Compares two routes to the same screen size: resizing in the middle of a page's motion, and
 * taking the same steps at that size from the start. Steps loads a scene and opens or closes a
 * page, CollectRects records where each visible graphic lies, and ExpectSettledLikeFresh matches
 * the two recordings. The single test feeds it a table of pages from both scenes at two sizes.
 * Screen size and the paused flag are static, so the order in which they are set matters.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/graphic.h"
#include "game/level/game_manager.h"
#include "game/playthrough/fresh_program.h"
#include "game/progression/garage_manager.h"
#include "game/screens/m_menu.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {
namespace {

struct Placed {
    std::string path;
    engine::PixelRect rect;
};

// Visits a parent before its children and the children by index, so two walks over equal trees
// list their graphics in the same order. Nodes without a graphic add nothing themselves, but their
// children are still visited.
void CollectRects(const engine::Node& node, std::vector<Placed>& out) {
    if (const auto* graphic = node.GetComponent<engine::Graphic>();
        graphic != nullptr && node.ActiveInScene()) {
        out.push_back({node.Path(), graphic->ScreenRect()});
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CollectRects(*node.Child(i), out);
    }
}

/// Every page of both scenes, resized while it comes in and while it goes, ends where a fresh
/// layout at the new size puts it.
class ResizeLayoutTest : public ::testing::Test {
  protected:
    // The screen size is static and outlives the engine, so it is put back for whichever test runs
    // next.
    ~ResizeLayoutTest() override { engine::Input::SetScreenSize(1080, 1920); }

    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
        }
    }
    // Reloads the scene on each call, so no page state carries over. The 90 ticks let the scene's
    // own entrance pass before `open`, and the final `atTick` ticks count from the last motion
    // started.
    void Steps(const char* scene, const std::function<void()>& open,
               const std::function<void()>& leave, int atTick) {
        GameManager::paused = true;
        engine.LoadNow(scene);
        Tick(90);
        open();
        // An empty std::function tests false, which leaves the run `atTick` ticks into the opening
        // instead of a closing.
        if (leave) {
            Tick(120);
            leave();
        }
        Tick(atTick);
    }
    std::vector<Placed> Rects() const {
        std::vector<Placed> rects;
        CollectRects(engine.scene()->root(), rects);
        return rects;
    }
    /// In `scene`, `open` and then `leave` after the opening settled; resized to `width` x
    /// `height` `atTick` ticks into the `leave` motion (into `open`'s when there is none), then
    /// settled; beside the same steps taken at that size.
    void ExpectSettledLikeFresh(const char* scene, const std::function<void()>& open,
                                const std::function<void()>& leave, int atTick, int width,
                                int height) {
        engine::Input::SetScreenSize(1080, 1920);
        Steps(scene, open, leave, atTick);
        engine::Input::SetScreenSize(width, height);
        Tick(240);
        const std::vector<Placed> resized = Rects();

        // The size set above still holds, so this reload lays the scene out at the new size from
        // its first tick.
        Steps(scene, open, leave, atTick);
        Tick(240);
        const std::vector<Placed> fresh = Rects();
        // Fatal on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(resized.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(fresh[i].path);
            EXPECT_EQ(resized[i].path, fresh[i].path);
            EXPECT_NEAR(resized[i].rect.min.x, fresh[i].rect.min.x, 1.0f);
            EXPECT_NEAR(resized[i].rect.min.y, fresh[i].rect.min.y, 1.0f);
            EXPECT_NEAR(resized[i].rect.max.x, fresh[i].rect.max.x, 1.0f);
            EXPECT_NEAR(resized[i].rect.max.y, fresh[i].rect.max.y, 1.0f);
        }
    }

    FreshProgram program{1};
    // Must be declared after `program`: it is built from that object's library and, with members
    // destroyed in reverse, goes first.
    engine::Engine engine{program.library.Source()};
};

// Looks the component up on every call, since each load replaces the scene. The result is
// dereferenced unchecked, so the Menu scene must be active.
MMenu& Menu() {
    return *engine::SceneManager::ActiveScene()->FindComponent<MMenu>();
}

TEST_F(ResizeLayoutTest, EveryPageResizedWhileItComesInOrGoesSettlesWhereAFreshLayoutDoes) {
    const auto openSettings = [] {
        Menu().OnSettingsClick(true);
        Menu().OpenMenu();
        Menu().OpenSettings();
    };
    const auto openGarage = [] { UIManager::main->ShowGarage(true); };
    const auto openHowTo = [] { Menu().OnHowToPlayClick(true); };
    // `open` is called unconditionally, so a page that is there from the start needs the
    // do-nothing lambda `[] {}`, while `{}` for `leave` means there is no closing step.
    const struct {
        const char* name;
        const char* scene;
        std::function<void()> open;
        std::function<void()> leave;
    } pages[] = {
        {"menu", "Menu", [] {}, {}},
        {"settings", "Menu", openSettings, {}},
        {"settings closing", "Menu", openSettings, [] { Menu().CloseSettings(); }},
        {"how to play", "Menu", openHowTo, {}},
        {"how to play closing", "Menu", openHowTo, [] { Menu().OnHowToPlayClick(false); }},
        {"garage", "Menu", openGarage, {}},
        {"garage to its second page", "Menu", openGarage,
         [] {
             engine::SceneManager::ActiveScene()->FindComponent<GarageManager>()->NextPanelClick(1);
         }},
        {"garage closing", "Menu", openGarage, [] { UIManager::main->ShowGarage(false); }},
        {"tap to start", "GamePlay", [] {}, {}},
        {"level complete", "GamePlay", [] { UIManager::main->ShowComplete(); }, {}},
        {"level fail", "GamePlay", [] { UIManager::main->ShowFail(); }, {}},
        {"chest box", "GamePlay", [] { UIManager::main->ShowChestbox(true); }, {}},
        {"chest box closing", "GamePlay", [] { UIManager::main->ShowChestbox(true); },
         [] { UIManager::main->ShowChestbox(false); }},
    };
    for (const auto& page : pages) {
        // One size is taller at the same width and the other is landscape, so both the height and
        // the orientation get changed. Each row of the table runs once per size.
        for (const auto& size : {std::pair{1080, 2520}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::string(page.name) + " to " + std::to_string(size.first) + "x" +
                         std::to_string(size.second));
            // Twelve ticks are 0.2 s at 60 a second.
            ExpectSettledLikeFresh(page.scene, page.open, page.leave, 12, size.first, size.second);
        }
    }
}

}  // namespace
}  // namespace quiver::game
