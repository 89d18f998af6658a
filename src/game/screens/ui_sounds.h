#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::engine {
class AudioSource;
class Button;
class Scene;
}  // namespace quiver::engine

namespace quiver::game {

/// The short sounds of the screens, played through the scene's audio sources so the global
/// volume governs them: a click the moment a finger lands on any button, and the cues the
/// screens ask for. A scene without this component, or a cue without its source, stays silent.
class UiSounds : public engine::Component {
  public:
    enum class Cue { kToggle, kPurchase, kChestReveal };

    static void Describe(engine::TypeBuilder<UiSounds>& t);

    void Awake() override;
    void Update() override;

    /// Plays `cue` on the scene's UiSounds, if it has one.
    static void Play(const engine::Scene& scene, Cue cue);

    engine::Handle<engine::AudioSource> tap;
    engine::Handle<engine::AudioSource> toggle;
    engine::Handle<engine::AudioSource> purchase;
    engine::Handle<engine::AudioSource> chestReveal;

  private:
    std::vector<engine::Button*> buttons_;
};

}  // namespace quiver::game
