/*
 * Drives the SDL backend through AudioDevice without needing a real sound card. The
 * SDL_AUDIODRIVER variable picks a dummy or a missing driver for the first two tests, which read
 * the log to see how opening went. The other two capture the output through DiskAudio and judge it
 * by its peak sample. The backend, the global volume and the environment are process-wide, so the
 * fixture resets them after each test.
 */
#include "engine/platform/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/audio/vibration.h"
#include "engine/core/log.h"
#include "engine/process_state.h"
#include "support/disk_audio.h"

namespace quiver::engine {
namespace {

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The environment outlives a test; left set, the variable would choose the driver for
        // whichever test runs next.
        ResetProcessState();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndVibratesOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The sink has to exist before the backend is installed, because the line under test is logged
    // during installation.
    CaptureLogSink log;
    ASSERT_TRUE(InstallSdlAudioBackend());
    // Nothing can be heard there, and the log says so once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("playing silently"), std::string::npos) << log.lines[0];
    ClipLibrary library;
    RegisterDefaultClips(library);
    AudioBackend& backend = AudioDevice::Backend();
    const VoiceId music = backend.Play(library.Find("menu_music"), true, 0.5f);
    const VoiceId shot = backend.Play(library.Find("shot"), false, 1.0f);
    EXPECT_NE(music, kNoVoice);
    EXPECT_NE(shot, kNoVoice);
    EXPECT_NE(music, shot);
    backend.Stop(music);
    backend.Stop(music);  // twice, and a voice never handed out: both ignored
    // Two voices have been handed out so far, so an id 100 past the last one belongs to nobody.
    backend.Stop(shot + 100);
    AudioListener::SetVolume(0.0f);
    Vibration::Vibrate();  // no haptic device here: nothing happens
}

TEST_F(SdlAudioBackendTest, WithoutASoundDeviceItLogsAndStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    CaptureLogSink log;
    EXPECT_FALSE(InstallSdlAudioBackend());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("playing silently"), std::string::npos) << log.lines[0];
    // With no device even a null clip is accepted, and the answer is kNoVoice rather than a crash.
    EXPECT_EQ(AudioDevice::Backend().Play(nullptr, false, 1.0f), kNoVoice);
}

TEST_F(SdlAudioBackendTest, AClipIsHeardOnTheDeviceAndTheGlobalVolumeSilencesIt) {
    ClipLibrary library;
    RegisterDefaultClips(library);
    // The same clip is played at both volumes, so the silent case can't pass merely because
    // nothing reached the capture: the loud case shows that it does.
    const struct {
        float globalVolume;
        bool heard;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.globalVolume);
        AudioListener::SetVolume(c.globalVolume);
        testing::DiskAudio disk("clip.raw");
        ASSERT_TRUE(disk.installed());
        AudioDevice::Backend().Play(library.Find("hit"), false, 1.0f);
        const int peak = testing::DiskAudio::Peak(disk.Finish(0.3f));
        if (c.heard) {
            // 32767 / 20 is 1638, about a twentieth of full scale: well above rounding noise, yet
            // low enough for a quiet clip.
            EXPECT_GT(peak, 32767 / 20);
        } else {
            // Exactly 0, since a volume of zero must leave no residue at all.
            EXPECT_EQ(peak, 0);
        }
    }
}

TEST_F(SdlAudioBackendTest, WhatStartedBeforeTheDeviceOpenedSoundsOnceItOpensUnlessItIsOver) {
    ClipLibrary library;
    RegisterDefaultClips(library);
    const struct {
        const char* what;
        bool loop;
        bool stopped;
        int waitMs;
        bool heard;
    } cases[] = {
        {"a sound still to play", false, false, 0, true},
        {"a sound stopped meanwhile", false, true, 0, false},
        {"a sound that would have ended", false, false, 600, false},
        {"a loop, however long it waited", true, false, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new waiting backend, so no voice of the previous case can leak into its
        // capture.
        InstallWaitingSdlAudioBackend();
        AudioBackend& waiting = AudioDevice::Backend();
        const VoiceId voice = waiting.Play(library.Find("hit"), c.loop, 1.0f);
        ASSERT_NE(voice, kNoVoice);
        if (c.stopped) {
            waiting.Stop(voice);
        }
        // 600 ms outlasts "hit", which DefaultClipsTest limits to 0.4 s. A one-shot is therefore
        // over before the device opens, while a loop still has something to play.
        std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
        // Opening the capture comes after the play, the stop and the wait; that order is what the
        // test is about.
        testing::DiskAudio disk("waiting.raw");
        ASSERT_TRUE(disk.installed());
        ASSERT_EQ(&AudioDevice::Backend(), &waiting);  // the same backend, its device now open
        const int peak = testing::DiskAudio::Peak(disk.Finish(0.3f));
        if (c.heard) {
            EXPECT_GT(peak, 32767 / 20);
        } else {
            EXPECT_EQ(peak, 0);
        }
    }
}

}  // namespace
}  // namespace quiver::engine
