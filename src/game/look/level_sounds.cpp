/*
 * Turns differences between two ticks into sounds. Update takes a snapshot with Observe, compares
 * it with the previous one in SoundChanges and then keeps it for the next tick. The first snapshot
 * after each enable is stored without a comparison, so the state found at that point plays
 * nothing.
 */
#include "game/look/level_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/player.h"

namespace quiver::game {

void LevelSounds::Describe(engine::TypeBuilder<LevelSounds>& t) {
    t.Field("player", &LevelSounds::player);
    t.Field("enemyController", &LevelSounds::enemyController);
    t.Field("shotSounds", &LevelSounds::shotSounds);
    t.Field("hitSounds", &LevelSounds::hitSounds);
    t.Field("killSounds", &LevelSounds::killSounds);
    t.Field("deathSound", &LevelSounds::deathSound);
    t.Field("finishSound", &LevelSounds::finishSound);
}

void LevelSounds::OnEnable() {
    // Whatever happened while hidden is old news.
    watching_ = false;
}

void LevelSounds::Update() {
    const Moment now = Observe();
    if (watching_) {
        SoundChanges(now);
    }
    last_ = now;
    watching_ = true;
}

// Totals over the whole roster are enough, as no sound depends on which enemy was hit. An empty
// handle leaves its part at the defaults.
LevelSounds::Moment LevelSounds::Observe() const {
    Moment moment;
    if (const Player* archer = player.Get()) {
        moment.archerDead = archer->isdead != 0;
        moment.finished = archer->finish;
    }
    if (const EnemyController* enemies = enemyController.Get()) {
        moment.muzzle = enemies->bulletalt;
        moment.roster = enemies->enemy.size();
        for (const Enemy& record : enemies->enemy) {
            moment.hitPoints += record.health;
            moment.dead += record.isdead ? 1 : 0;
        }
    }
    return moment;
}

void LevelSounds::SoundChanges(const Moment& now) {
    if (now.muzzle != last_.muzzle) {
        PlayNext(shotSounds, shotTurn_);
    }
    // A new roster (the formations laid out) or a retry only ever adds hit points and removes
    // deaths, so they sound nothing.
    if (now.roster == last_.roster) {
        const int deaths = now.dead - last_.dead;
        const int hits = last_.hitPoints - now.hitPoints;
        // With hits of one point, a kill costs one point and one death (1 > 1 fails), so only the
        // kill sounds; a second enemy hurt in the same tick makes it 2 > 1 and both sound. The
        // test against zero matters on a retry: going from 5 dead to none while regaining 3 points
        // gives -3 > -5.
        if (hits > deaths && hits > 0) {
            PlayNext(hitSounds, hitTurn_);
        }
        if (deaths > 0) {
            PlayNext(killSounds, killTurn_);
        }
    }
    if (now.archerDead && !last_.archerDead) {
        Play(deathSound);
    }
    if (now.finished && !last_.finished) {
        Play(finishSound);
    }
}

void LevelSounds::PlayNext(const std::vector<engine::Handle<engine::AudioSource>>& sources,
                           std::size_t& turn) {
    if (sources.empty()) {
        return;
    }
    // Steps before playing, so three sources sound in the order 1, 2, 0. The remainder also keeps
    // the index in range if the list has become shorter.
    turn = (turn + 1) % sources.size();
    Play(sources[turn]);
}

void LevelSounds::Play(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* audio = source.Get()) {
        audio->Play();
    }
}

}  // namespace quiver::game
