/*
 * Runs the main menu: it arms the play button after a delay, keeps the two toggles in step with
 * their pictures, opens pages and slides the settings panel. Awake reads both toggle states from
 * what they control and OpenMenu draws them; a toggle then changes its flag, the setting behind it
 * and its picture together. OnEnable schedules StartTimer, which sets the flag that OnPlayClick
 * checks before it loads the level scene.
 */
#include "game/screens/m_menu.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/fx/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/prefs_keys.h"
#include "game/common/ui_motion.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_sounds.h"

namespace quiver::game {
namespace {

constexpr float kArmDelay = 1.0f;
constexpr engine::Color kOnColor{0.20f, 0.78f, 0.35f, 1.0f};
constexpr engine::Color kOffColor{0.56f, 0.61f, 0.71f, 1.0f};
// Added to the mark's x to park the panel: with the mark at x = 100, the closed panel rests at
// -270.
constexpr float kPanelClosedOffset = -370.0f;
// Indices into animations: entry 1 is the panel that slides, entry 2 the node whose x marks its
// open place. The order of that list must match these.
constexpr std::size_t kSettingsPanel = 1;
constexpr std::size_t kPanelOpenMark = 2;

// A toggle shows its state twice: in its picture, and in words beside it.
void ShowToggle(const engine::Handle<engine::Image>& image,
                const engine::Handle<engine::Text>& state, const std::string& picture, bool on) {
    // Picture and words are updated independently, so a toggle with only one of the two still
    // shows its state.
    if (engine::Image* target = image.Get()) {
        target->sprite = picture;
    }
    if (engine::Text* words = state.Get()) {
        words->SetText(on ? "ON" : "OFF");
        words->color = on ? kOnColor : kOffColor;
    }
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* target = node.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

void MMenu::Describe(engine::TypeBuilder<MMenu>& t) {
    t.Field("audio_on", &MMenu::audio_on);
    t.Field("audio_off", &MMenu::audio_off);
    t.Field("audio_main", &MMenu::audio_main);
    t.Field("vibration_on", &MMenu::vibration_on);
    t.Field("vibration_off", &MMenu::vibration_off);
    t.Field("vibration_main", &MMenu::vibration_main);
    t.Field("_audio", &MMenu::_audio);
    t.Field("_vibration", &MMenu::_vibration);
    t.Field("animations", &MMenu::animations);
    t.Field("startgame", &MMenu::startgame);
    t.Field("videoad", &MMenu::videoad);
    t.Field("hand", &MMenu::hand);
    t.Field("settingpg", &MMenu::settingpg);
    t.Field("settingsopened", &MMenu::settingsopened);
    t.Field("howtopg", &MMenu::howtopg);
    t.Field("audio_state", &MMenu::audio_state);
    t.Field("vibration_state", &MMenu::vibration_state);
    t.Method("OnPlayClick", &MMenu::OnPlayClick);
    t.Method("StartTimer", &MMenu::StartTimer);
    t.Method("OnSettingsClick", &MMenu::OnSettingsClick);
    t.Method("OpenMenu", &MMenu::OpenMenu);
    t.Method("CloseMenu", &MMenu::CloseMenu);
    t.Method("OpenSettings", &MMenu::OpenSettings);
    t.Method("CloseSettings", &MMenu::CloseSettings);
    t.Method("AudioToggle", &MMenu::AudioToggle);
    t.Method("VibrationToggle", &MMenu::VibrationToggle);
    t.Method("OnMoreGamesClick", &MMenu::OnMoreGamesClick);
    t.Method("AnimateHand", &MMenu::AnimateHand);
    t.Method("OnHowToPlayClick", &MMenu::OnHowToPlayClick);
}

void MMenu::Awake() {
    // A level left with the finger up is in slow motion; the menu's entrances, its arming
    // second and its hand run at normal speed whatever way the player came back.
    engine::Time::SetScale(1.0f);
    // The toggles start from what they control, so after a level the audio toggle does not
    // show on while the game is silent.
    _audio = engine::AudioListener::Volume() > 0.0f;
    // A missing key reads as 1, so vibration is on until the player turns it off; any stored value
    // other than 1 reads as off.
    _vibration = engine::Prefs::GetInt(kVibrateKey, 1) == 1;
    // Has to follow the two reads above, since it draws the toggles from those flags.
    OpenMenu();
}

void MMenu::OnEnable() {
    // StartTimer is named by a string here and in Describe, so a rename has to change both.
    Invoke("StartTimer", kArmDelay);
    UIManager::prevpage.clear();
}

void MMenu::Start() {
    // The hint waves from the moment the menu first shows.
    AnimateHand();
}

void MMenu::OnPlayClick() {
    // Presses that come before StartTimer has run are dropped.
    if (!startgame) {
        return;
    }
    if (UIManager* screens = UIManager::main.Get()) {
        screens->ShowInGame();
    }
    // Disarmed along with the load, so another press before the scene changes does not ask for it
    // twice.
    startgame = false;
    engine::SceneManager::LoadScene("GamePlay");
}

void MMenu::StartTimer() {
    startgame = true;
}

void MMenu::OnSettingsClick(bool isopen) {
    SetActive(settingpg, isopen);
}

void MMenu::OpenMenu() {
    ShowToggle(audio_main, audio_state, _audio ? audio_on : audio_off, _audio);
    ShowToggle(vibration_main, vibration_state, _vibration ? vibration_on : vibration_off,
               _vibration);
}

void MMenu::OpenSettings() {
    // Offset zero puts the panel at the mark's own x.
    MovePanel(0.0f);
    settingsopened = true;
}

void MMenu::CloseSettings() {
    MovePanel(kPanelClosedOffset);
    settingsopened = false;
}

void MMenu::AudioToggle() {
    engine::Log::Write("Click");
    _audio = !_audio;
    // Set before the sound is played, so the click is heard when audio turns on and stays silent
    // when it turns off.
    engine::AudioListener::SetVolume(_audio ? 1.0f : 0.0f);
    ShowToggle(audio_main, audio_state, _audio ? audio_on : audio_off, _audio);
    UiSounds::Play(scene(), UiSounds::Cue::kToggle);
}

void MMenu::VibrationToggle() {
    _vibration = !_vibration;
    // Written as 1 or 0 to agree with the test against 1 in Awake.
    engine::Prefs::SetInt(kVibrateKey, _vibration ? 1 : 0);
    ShowToggle(vibration_main, vibration_state, _vibration ? vibration_on : vibration_off,
               _vibration);
    UiSounds::Play(scene(), UiSounds::Cue::kToggle);
}

void MMenu::AnimateHand() {
    if (engine::Node* target = hand.Get()) {
        HandHintMotion(*target);
    }
}

void MMenu::OnHowToPlayClick(bool isopen) {
    SetActive(howtopg, isopen);
}

void MMenu::MovePanel(float offset) {
    // A list that is too short counts the same as an empty handle: the panel stays where it is.
    engine::Node* panel =
        kSettingsPanel < animations.size() ? animations[kSettingsPanel].Get() : nullptr;
    engine::Node* mark =
        kPanelOpenMark < animations.size() ? animations[kPanelOpenMark].Get() : nullptr;
    if (panel == nullptr || mark == nullptr) {
        return;
    }
    engine::Vec3 target = panel->LocalPosition();
    // Worked out from the mark, not from the panel's current x, so interrupted or repeated slides
    // do not drift. The panel's y and z are kept.
    target.x = mark->LocalPosition().x + offset;
    // A new slide takes over from one still running.
    engine::Tweens::Cancel(*panel);
    engine::Tweens::Start(
        engine::TweenRequest::LocalPosition(panel, target).Space(engine::TweenSpace::kLocal));
}

}  // namespace quiver::game
