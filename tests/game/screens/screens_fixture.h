/*
 * Gives UI tests a UIManager with numbered pages and a record of trace notices. The constructor
 * registers the default clips and starts listening, BuildPages fills a scene the test supplies,
 * and Shown and SoundOf read the pages back by index. The clip library, trace listener and audio
 * state belong to the whole process, so the destructor resets process state.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/core/input.h"
#include "engine/core/trace_channel.h"
#include "engine/process_state.h"
#include "game/level/level_fixture.h"
#include "game/screens/ui_manager.h"

namespace quiver::game::testing {

/// A game engine on a 1080 x 1920 screen that records the trace notices (vibrations, audio)
/// and starts every test at full volume.
class ScreensFixture : public quiver::testing::LevelFixture {
  protected:
    ScreensFixture() {
        engine::RegisterDefaultClips(engine::ClipLibrary::Global());
        // Keeps just the kind of each notice and drops its payload. The callback captures `this`,
        // so it must not be called once the fixture is gone.
        engine::TraceChannel::SetListener(
            [this](std::string_view kind, const nlohmann::json&) { notices.emplace_back(kind); });
    }
    ~ScreensFixture() override { engine::ResetProcessState(); }

    int Notices(std::string_view kind) const {
        int count = 0;
        for (const std::string& notice : notices) {
            count += notice == kind ? 1 : 0;
        }
        return count;
    }

    /// A UIManager over seven empty pages, with the menu, fail and in-game pages carrying the
    /// clips the game gives them.
    UIManager& BuildPages(engine::Scene& scene, const std::vector<bool>& active) {
        engine::Node* manager = scene.CreateNode("UI");
        auto* screens = manager->AddComponent<UIManager>();
        const char* clips[] = {"menu_music", "", "fail", "", "game_music", "", ""};
        for (std::size_t i = 0; i < active.size(); ++i) {
            engine::Node* page = scene.CreateNode("Page" + std::to_string(i), manager);
            page->SetActive(active[i]);
            // The index check comes first, so a list longer than the clip table never reads past
            // its end.
            if (i < 7 && clips[i][0] != '\0') {
                page->AddComponent<engine::AudioSource>()->clip = clips[i];
            }
            screens->pages.emplace_back(page);
        }
        return *screens;
    }
    static std::vector<bool> Shown(const UIManager& screens) {
        std::vector<bool> shown;
        for (const auto& page : screens.pages) {
            shown.push_back(page->ActiveSelf());
        }
        return shown;
    }
    // Neither the index nor the component is checked, so ask only for a page that BuildPages gave
    // a clip: slot 0, 2 or 4.
    static engine::AudioSource& SoundOf(const UIManager& screens, int page) {
        return *screens.pages[page]->GetComponent<engine::AudioSource>();
    }

    std::vector<std::string> notices;
};

}  // namespace quiver::game::testing
