#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::engine {
class AudioSource;
}  // namespace quiver::engine

namespace quiver::game {

class EnemyController;
class Player;

/// Sounds the moments of a level by watching its state once a tick, so the rule code stays
/// silent: a shot of the archer (the muzzle switches), a hit that an enemy survives, an
/// enemy's death, the archer's death and reaching the finish. Each plays one of the scene's
/// audio sources, so the global volume governs them; the lists of sources take turns, so a
/// quick run of shots does not cut each one off. A retry that puts the level back plays nothing.
class LevelSounds : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LevelSounds>& t);

    void OnEnable() override;
    void Update() override;

    engine::Handle<Player> player;
    engine::Handle<EnemyController> enemyController;
    std::vector<engine::Handle<engine::AudioSource>> shotSounds;
    std::vector<engine::Handle<engine::AudioSource>> hitSounds;
    std::vector<engine::Handle<engine::AudioSource>> killSounds;
    engine::Handle<engine::AudioSource> deathSound;
    engine::Handle<engine::AudioSource> finishSound;

  private:
    /// What this tick shows of the level; a sound plays where it moved on from the last one.
    struct Moment {
        std::int32_t muzzle = 0;
        std::size_t roster = 0;
        int hitPoints = 0;
        int dead = 0;
        bool archerDead = false;
        bool finished = false;
    };

    Moment Observe() const;
    void SoundChanges(const Moment& now);
    static void PlayNext(const std::vector<engine::Handle<engine::AudioSource>>& sources,
                         std::size_t& turn);
    static void Play(const engine::Handle<engine::AudioSource>& source);

    Moment last_;
    bool watching_ = false;  // false until the first look, which only takes note
    std::size_t shotTurn_ = 0;
    std::size_t hitTurn_ = 0;
    std::size_t killTurn_ = 0;
};

}  // namespace quiver::game
