/*
 * Checks what the windowed loop does when the app leaves the foreground: ticks stop, sound is
 * paused, stored settings can be read by another process, and the return does not replay the time
 * away. Tests push SDL events and then step the loop, which picks them up from the queue. The
 * clock is the real one, so delays stand for time passing and tick counts are compared with bounds
 * where timing can vary.
 */
#include "engine/platform/sdl/sdl_app_lifecycle.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

// The windowed loop on the offscreen driver, sent the events a phone sends when the app goes
// to the background and comes back.
class SdlAppLifecycleTest : public ::quiver::testing::EngineFixture {
  protected:
    void SetUp() override {
        NewScene();
        BeginScene();
        try {
            loop_ = std::make_unique<SdlGameLoop>(
                engine, WindowOptions{.width = 90, .height = 160, .offscreen = true});
        } catch (const std::exception& error) {
            // Skipping in SetUp keeps the test body from running, so the tests may rely on the
            // loop being there.
            GTEST_SKIP() << "no window can be made here: " << error.what();
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads the driver name when audio is initialised, so the variable has to be set
        // before the backend is used.
        InstallSdlAudioBackend();
    }
    void TearDown() override {
        AudioDevice::Reset();
        ::unsetenv("SDL_AUDIODRIVER");
        Prefs::Close();
    }

    void Send(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error. A failed assertion here leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    /// Steps the loop `steps` times and says how many ticks ran meanwhile.
    std::int64_t TicksOver(int steps) {
        const std::int64_t before = Time::FrameCount();
        for (int i = 0; i < steps; ++i) {
            EXPECT_TRUE(loop_->Step([] { return true; }));
        }
        return Time::FrameCount() - before;
    }

    // Destroyed before the base fixture, whose engine it was built with.
    std::unique_ptr<SdlGameLoop> loop_;
};

// One way of leaving and returning. The window event bytes matter only when the type is
// SDL_WINDOWEVENT and are 0 otherwise.
struct AwayAndBack {
    const char* what;
    Uint32 away;
    Uint8 awayWindowEvent;
    Uint32 back;
    Uint8 backWindowEvent;
};

TEST_F(SdlAppLifecycleTest, InTheBackgroundNothingTicksNorSoundsAndComingBackDoesNotCatchUp) {
    const AwayAndBack cases[] = {
        {"phone app switch", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
        {"background only said once it happened", SDL_APP_DIDENTERBACKGROUND, 0,
         SDL_APP_DIDENTERFOREGROUND, 0},
        {"minimised window", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT,
         SDL_WINDOWEVENT_RESTORED},
    };
    ClipLibrary library;
    RegisterDefaultClips(library);
    const VoiceId music = AudioDevice::Backend().Play(library.Find("menu_music"), true, 1.0f);
    // Without a voice the sound checks are left out, but the tick checks still run.
    const bool heard = music != kNoVoice;
    for (const AwayAndBack& c : cases) {
        SCOPED_TRACE(c.what);
        // About three ticks' worth at 60 Hz, so that the next step has something to run.
        SDL_Delay(50);
        EXPECT_GT(TicksOver(1), 0) << "in the foreground real time ticks";

        // SDL may hold a pushed event back until the next pass over the queue: two steps.
        Send(c.away, c.awayWindowEvent);
        // The count is ignored because a tick may still run before the event is seen.
        TicksOver(2);
        if (heard) {
            EXPECT_GT(Mix_Paused(-1), 0) << "the sound is held";
        }
        SDL_Delay(150);  // away for nine ticks' worth
        EXPECT_EQ(TicksOver(3), 0);

        Send(c.back, c.backWindowEvent);
        // One tick may fall due between the two steps; catching up would run about nine.
        EXPECT_LE(TicksOver(2), 1) << "the time away is not made up for";
        if (heard) {
            EXPECT_EQ(Mix_Paused(-1), 0) << "the sound goes on";
        }
    }
}

TEST_F(SdlAppLifecycleTest, WhatWasStoredBeforeTheBackgroundIsOnDiskThere) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "lifecycle_prefs";
    // Removes what an earlier run left, so the value read at the end was stored by this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Prefs::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(Prefs::SetInt("ShootLevel", 4));
    Send(SDL_APP_DIDENTERBACKGROUND);
    TicksOver(2);
    // Another process reads the file while the app sits in the background (or is killed there).
    const std::string command = std::string("'") + QUIVER_BINARY + "' prefs --data-dir '" +
                                dir.string() + "' get ShootLevel >'" + (dir / "out").string() + "'";
    // The store is still open in this process, as it is closed only in TearDown, so the value must
    // have reached the file without a close.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(dir / "out");
    std::string value;
    out >> value;
    EXPECT_EQ(value, "4");
}

}  // namespace
}  // namespace quiver::engine
