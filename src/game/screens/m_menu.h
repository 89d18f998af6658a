#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "game/screens/video_offer.h"

namespace quiver::engine {
class Image;
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// The main menu: play (armed a second after the menu shows), the settings page with its
/// sliding panel and the audio and vibration toggles, the how-to-play pages and the hand hint.
/// Vibration is stored; audio is the engine's global volume for the rest of the run.
class MMenu : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<MMenu>& t);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void OnPlayClick();
    void StartTimer();
    void OnSettingsClick(bool isopen);
    /// Shows the toggles' pictures for their current states.
    void OpenMenu();
    void CloseMenu() {}
    void OpenSettings();
    void CloseSettings();
    void AudioToggle();
    void VibrationToggle();
    void OnMoreGamesClick() {}
    void AnimateHand();
    void OnHowToPlayClick(bool isopen);

    // Pictures are sprite names.
    std::string audio_on;
    std::string audio_off;
    engine::Handle<engine::Image> audio_main;
    std::string vibration_on;
    std::string vibration_off;
    engine::Handle<engine::Image> vibration_main;
    bool _audio = true;
    bool _vibration = true;
    std::vector<engine::Handle<engine::Node>> animations;
    bool startgame = false;
    /// The menu's `GifAdShowingHandler`.
    engine::Handle<VideoOffer> videoad;
    engine::Handle<engine::Node> hand;
    engine::Handle<engine::Node> settingpg;
    bool settingsopened = false;
    engine::Handle<engine::Node> howtopg;
    /// "ON" or "OFF" beside each toggle's picture.
    engine::Handle<engine::Text> audio_state;
    engine::Handle<engine::Text> vibration_state;

  private:
    void MovePanel(float offset);
};

}  // namespace quiver::game
