#include "engine/platform/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/default_clips.h"
#include "engine/audio/vibration.h"
#include "engine/core/log.h"
#include "engine/process_state.h"

namespace quiver::engine {
namespace {

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ResetProcessState();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndVibratesOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(InstallSdlAudioBackend());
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
    EXPECT_EQ(AudioDevice::Backend().Play(nullptr, false, 1.0f), kNoVoice);
}

}  // namespace
}  // namespace quiver::engine
