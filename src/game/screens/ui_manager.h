#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"

namespace quiver::game {

/// The switchboard of a scene's full-screen pages, addressed by their place in `pages`, named
/// below for every scene's list (the menu page carries the menu music, the fail page the fail
/// sound, the in-game page the in-game music; the spare slot holds an empty page nothing
/// opens). Each operation touches only the pages it names; a page or sound the scene leaves out
/// is skipped.
class UIManager : public engine::Component, public engine::TraceSource {
  public:
    static constexpr int kMenuPage = 0;
    static constexpr int kCompletePage = 1;
    static constexpr int kFailPage = 2;
    static constexpr int kGaragePage = 3;
    static constexpr int kInGamePage = 4;
    static constexpr int kSparePage = 5;
    static constexpr int kChestBoxPage = 6;
    static constexpr int kPageCount = 7;

    static void Describe(engine::TypeBuilder<UIManager>& t);

    void Awake() override;

    void ShowInGame();
    void ShowComplete();
    /// Shakes the handset unless the player switched vibration off, then shows the fail page.
    void ShowFail();
    void PlayFailSound();
    void MenuSound(bool canplay);
    void InGameSound(bool canplay);
    void ShowGarage(bool istoShow);
    void ShowChestbox(bool istoShow);

    /// Adds `pages`, `coins`, `keys`, `volume` and `buttons` to the trace.
    void WriteTrace(engine::TraceLine& tick) const override;

    static engine::Handle<UIManager> main;
    static std::string prevpage;

    std::vector<engine::Handle<engine::Node>> pages;

  private:
    engine::Node* Page(int index) const;
    void SetPage(int index, bool active) const;
    void Sound(int index, bool canplay) const;
};

}  // namespace quiver::game
