/*
 * Checks which clips are played as the state of a level changes, and that they are loud enough to
 * hear. Most tests build a held level, write to the archer or the enemy records between two ticks,
 * and read what reached a fake audio backend. LevelSounds is told of nothing: it has to notice
 * each change by comparing with the tick before, so a level needs one quiet tick before the first
 * change. The last tests use the shipped level instead, two of them played through by the
 * automatic player.
 */
#include "game/look/level_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/auto_player.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/audio/fake_audio_backend.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/data/scene_library.h"
#include "game/enemies/enemy_controller.h"
#include "game/level/game_manager.h"
#include "game/level/level_fixture.h"
#include "game/level/player.h"
#include "support/allocation_counter.h"
#include "support/disk_audio.h"

namespace quiver::game {
namespace {

using Change = std::function<void(Player&, EnemyController&)>;

class LevelSoundsTest : public testing::LevelFixture {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<testing::FakeAudioBackend>();
        // The device takes ownership of the backend and this plain pointer only looks into it. It
        // must not be used once another backend is installed or the device is reset.
        fake = backend.get();
        engine::AudioDevice::Install(std::move(backend));
    }
    void TearDown() override { engine::AudioDevice::Reset(); }

    /// A held level (nothing of the rules runs) with three enemies of 2, 1 and 3 hit points,
    /// watched by LevelSounds with two shot sources and one of each other kind.
    void MakeLevel() {
        engine::Scene& scene = NewScene();
        archer = scene.CreateNode("Player")->AddComponent<Player>();
        enemies = scene.CreateNode("EnemyController")->AddComponent<EnemyController>();
        engine::Node* sounds = scene.CreateNode("Sounds");
        watcher = sounds->AddComponent<LevelSounds>();
        watcher->player = archer;
        watcher->enemyController = enemies;
        const auto source = [&scene, sounds](const char* name, const char* clip) {
            auto* audio = scene.CreateNode(name, sounds)->AddComponent<engine::AudioSource>();
            audio->clip = clip;
            return audio;
        };
        watcher->shotSounds = {source("Shot0", "shot"), source("Shot1", "shot")};
        watcher->hitSounds = {source("Hit", "hit")};
        watcher->killSounds = {source("Kill", "pop")};
        watcher->deathSound = source("Death", "crash");
        watcher->finishSound = source("Finish", "fanfare");
        // Set before the scene begins, so that the records change only where a test writes to
        // them.
        GameManager::paused = true;
        BeginScene();
        Tick();  // the controller lays out its (empty) roster at its first frame
        enemies->enemy.assign(3, Enemy{});
        enemies->enemy[0].health = 2;
        enemies->enemy[1].health = 1;
        enemies->enemy[2].health = 3;
        // Lets the watcher take in the new roster, so that later changes are measured against
        // healths of 2, 1 and 3. Whatever these first ticks played is then dropped.
        Tick();
        fake->played.clear();
    }

    /// The clips played by the next tick after `change`.
    std::vector<std::string> ClipsAfter(const Change& change) {
        fake->played.clear();
        // The change is made in full before the tick, so several writes in one change reach the
        // watcher as a single moment. The clips come back in the order they were played.
        change(*archer, *enemies);
        Tick();
        std::vector<std::string> clips;
        for (const auto& played : fake->played) {
            clips.push_back(played.clip);
        }
        return clips;
    }

    /// The shipped level 1 played by the automatic player until the complete panel shows; the
    /// scene stays loaded in `level`, so what it plays goes on sounding.
    void PlayLevelOne(engine::Engine& level) {
        // A fixed seed and screen size, both set before the level loads, keep the automatic
        // player's run repeatable.
        engine::Random::Seed(1);
        engine::Input::SetScreenSize(1080, 1920);
        level.LoadNow("GamePlay");
        app::AutoPlayer player;
        // Gives up after 3600 frames, a minute of game time. The player acts before each tick so
        // that its input counts in that same frame.
        for (long frame = 1; frame <= 60 * 60 && !Complete(); ++frame) {
            player.Act(frame);
            level.Tick();
        }
        // A failed ASSERT leaves only this function, so the calling test still runs on to its own
        // checks.
        ASSERT_TRUE(Complete());
    }
    static bool Complete() {
        // There is no manager until a level has loaded, and its panel may be unset, so both are
        // checked before asking whether the panel shows.
        const GameManager* manager = GameManager::instance.Get();
        return manager != nullptr && manager->complete && manager->complete->ActiveInScene();
    }

    // Sets both the health and the flag, so the record looks the same as any dead enemy to whoever
    // reads either one.
    static void Kill(Enemy& record) {
        record.health = 0;
        record.isdead = true;
    }

    // As a member it outlives the engines that the tests create from its source.
    engine::SceneLibrary library{std::string(QUIVER_ASSETS_DIR) + "/scenes"};
    testing::FakeAudioBackend* fake = nullptr;
    Player* archer = nullptr;
    EnemyController* enemies = nullptr;
    LevelSounds* watcher = nullptr;
};

using Clips = std::vector<std::string>;

TEST_F(LevelSoundsTest, EachMomentOfTheLevelPlaysItsSound) {
    const struct {
        const char* moment;
        Change change;
        Clips clips;
    } cases[] = {
        {"nothing moves", [](Player&, EnemyController&) {}, {}},
        {"the archer shoots", [](Player&, EnemyController& e) { e.bulletalt = 1; }, {"shot"}},
        {"an enemy survives a hit",
         [](Player&, EnemyController& e) { e.enemy[0].health = 1; },
         {"hit"}},
        {"an enemy dies", [](Player&, EnemyController& e) { Kill(e.enemy[1]); }, {"pop"}},
        {"one dies as another is hit",
         [](Player&, EnemyController& e) {
             // The hit is expected before the pop although the dead enemy comes first in the
             // roster, so the order goes by kind of sound and not by record.
             Kill(e.enemy[1]);
             e.enemy[2].health = 2;
         },
         {"hit", "pop"}},
        {"the archer is killed", [](Player& p, EnemyController&) { p.isdead = 1; }, {"crash"}},
        {"the archer reaches the finish",
         [](Player& p, EnemyController&) { p.finish = true; },
         {"fanfare"}},
        {"a new roster is laid out",
         [](Player&, EnemyController& e) { e.enemy.assign(5, Enemy{}); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        MakeLevel();
        EXPECT_EQ(ClipsAfter(c.change), c.clips);
        // A second tick without a change must be silent: a sound belongs to the change, not to the
        // state that lasts after it.
        EXPECT_EQ(ClipsAfter([](Player&, EnemyController&) {}), Clips{}) << "played twice";
    }
}

TEST_F(LevelSoundsTest, ARetryPutsTheLevelBackInSilence) {
    MakeLevel();
    ClipsAfter([](Player& p, EnemyController& e) {
        p.isdead = 1;
        Kill(e.enemy[0]);
    });
    // The archer's death is handled the tick after: no second crash.
    EXPECT_EQ(ClipsAfter([](Player& p, EnemyController&) { p.isdead = 2; }), Clips{});
    // Resetting moves the death state and the records back, and none of that may pass for a shot,
    // a hit or a kill. The death after it must crash again, which shows the watcher is ready for a
    // new try.
    EXPECT_EQ(ClipsAfter([](Player& p, EnemyController& e) {
                  p.Reset();
                  e.Reset();
              }),
              Clips{});
    EXPECT_EQ(ClipsAfter([](Player& p, EnemyController&) { p.isdead = 1; }), Clips{"crash"});
}

TEST_F(LevelSoundsTest, QuickShotsTakeTurnsSoEachRingsOut) {
    MakeLevel();
    // Either change of bulletalt, 0 to 1 or 1 to 0, is one shot. The second must go to the other
    // source, since restarting the first would cut its sound off and show up in the stopped list.
    ClipsAfter([](Player&, EnemyController& e) { e.bulletalt = 1; });
    ClipsAfter([](Player&, EnemyController& e) { e.bulletalt = 0; });
    for (const auto& shot : watcher->shotSounds) {
        EXPECT_TRUE(shot->IsPlaying()) << shot->node().name();
    }
    EXPECT_TRUE(fake->stopped.empty());
}

TEST_F(LevelSoundsTest, MissingSourcesOrLevelPartsAreSkipped) {
    MakeLevel();
    watcher->shotSounds.clear();
    watcher->deathSound = nullptr;
    EXPECT_EQ(ClipsAfter([](Player& p, EnemyController& e) {
                  e.bulletalt = 1;
                  p.isdead = 1;
              }),
              Clips{});
    // Only the watcher loses its links. ClipsAfter still works, as it uses the fixture's own
    // pointers.
    watcher->player = nullptr;
    watcher->enemyController = nullptr;
    EXPECT_EQ(ClipsAfter([](Player&, EnemyController&) {}), Clips{});
}

TEST_F(LevelSoundsTest, WatchingAndPlayingAllocateNothing) {
    MakeLevel();
    // Has to follow MakeLevel, which still clears the fake backend's list. The counter starts
    // after both, so the set-up is not counted.
    engine::AudioDevice::Reset();  // the silent device, as in a headless run
    const testing::AllocationCounter allocations;
    for (int i = 0; i < 4; ++i) {
        enemies->bulletalt = i % 2;
        // Health runs 3, 2, 1, 3 over the four ticks: two hits, then a rise that is no hit. From
        // the second tick on bulletalt flips each time, so shots and hits fall together.
        enemies->enemy[2].health = static_cast<std::uint8_t>(3 - i % 3);
        Tick();
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(LevelSoundsTest, TheShippedLevelSoundsShotsKillsAndTheFinish) {
    engine::Engine level(library.Source());
    PlayLevelOne(level);
    std::map<std::string, int> counts;
    for (const auto& played : fake->played) {
        // A clip that was never played reads as 0 below, because the map adds missing keys with a
        // zero count.
        ++counts[played.clip];
    }
    EXPECT_GT(counts["shot"], 10);
    EXPECT_GT(counts["pop"], 0);
    EXPECT_LE(counts["pop"], EnemyController::enemieskilled);  // two in one tick sound as one
    EXPECT_EQ(counts["fanfare"], 1);
    EXPECT_EQ(counts["crash"], 0);
}

TEST_F(LevelSoundsTest, TheShippedLevelIsHeardOnASoundDevice) {
    // Takes the place of the fake backend from SetUp, so the result is judged by the samples
    // written and not by a list of clips.
    testing::DiskAudio disk("level.raw");
    ASSERT_TRUE(disk.installed());
    engine::Engine level(library.Source());
    PlayLevelOne(level);
    // The ticks run far faster than sound; what the last of them started is still playing.
    EXPECT_GT(testing::DiskAudio::Peak(disk.Finish(0.5f)), 32767 / 20);
}

/// The loudness of a source in dB of full scale: its clip's mean power over the clip's length,
/// at the source's volume.
double Loudness(const engine::ClipLibrary& clips, const engine::AudioSource& source) {
    // The clip must be known to the library and hold samples, and the volume must be above zero
    // for a finite result. Power takes a factor of 10 and volume, an amplitude, a factor of 20. A
    // steady signal at half of full scale has a power of 0.25, about -6 dB, and a volume of 0.5
    // lowers it by another 6 dB to -12.
    const auto clip = clips.Find(source.clip);
    double power = 0.0;
    for (const std::int16_t sample : clip->samples) {
        power += static_cast<double>(sample) * sample;
    }
    power /= static_cast<double>(clip->samples.size()) * 32767.0 * 32767.0;
    return 10.0 * std::log10(power) + 20.0 * std::log10(source.volume);
}

TEST_F(LevelSoundsTest, TheShippedLevelsShotsHitsAndKillsStandWellAboveItsMusic) {
    engine::ClipLibrary clips;
    engine::RegisterDefaultClips(clips);
    engine::Engine level(library.Source());
    level.LoadNow("GamePlay");
    const auto* music =
        level.scene()->FindPath("/Canvas/InGame")->GetComponent<engine::AudioSource>();
    const auto* sounds = level.scene()->FindComponent<LevelSounds>();
    ASSERT_TRUE(music != nullptr && sounds != nullptr);
    // Makes sure the source found by path really is the music, as every comparison below is made
    // against it.
    ASSERT_EQ(music->clip, "game_music");
    const double tune = Loudness(clips, *music);
    for (const auto* kind : {&sounds->shotSounds, &sounds->hitSounds, &sounds->killSounds}) {
        // Without this an empty list would pass the loop unchecked.
        ASSERT_FALSE(kind->empty());
        for (const auto& source : *kind) {
            // 6 dB more is about twice the amplitude, or four times the power, of the music.
            EXPECT_GE(Loudness(clips, *source), tune + 6.0) << source->clip;
        }
    }
}

}  // namespace
}  // namespace quiver::game
