/*
 * Checks that ResetProcessState returns the engine's process-wide state to what it was at program
 * start. The first test records a tween id and some random draws, changes the state of many
 * subsystems, resets once and compares each with its starting value. The second shows that types
 * and clips can be registered again after a reset with the same result.
 */
#include "engine/process_state.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/engine_types.h"
#include "engine/fx/tween_request.h"
#include "engine/fx/tween_runner.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/reachability.h"
#include "engine/services/social_sdk.h"

namespace quiver::engine {
namespace {

class ProcessStateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    // Resetting on the way out as well keeps things like the trace listener and the installed
    // audio backend from reaching later tests in the same process.
    void TearDown() override { ResetProcessState(); }

    static TweenId StartOneTween() {
        // The runner is gone on return and just the id is kept; comparing ids across a reset shows
        // whether the numbering starts over.
        TweenRunner runner;
        return runner.Start(TweenRequest::Value(nullptr, 0.0f, 1.0f, {}));
    }
    static std::vector<float> Draws() {
        // A braced list is evaluated left to right, so the three values stand in the order they
        // were drawn and two sequences can be compared directly.
        return {Random::Value(), Random::Value(), Random::Value()};
    }
};

// Dirties every piece of process-wide state a run can touch; one reset must undo all of it.
TEST_F(ProcessStateTest, OneResetPutsEveryPieceBackToProgramStart) {
    // These two must be taken straight after SetUp's reset, before anything below disturbs the
    // state, since they are the reference for program start.
    const TweenId firstTween = StartOneTween();
    const std::vector<float> unseeded = Draws();

    Time::SetScale(0.1f);
    Time::BeginTick();
    Input::SetScreenSize(640, 480);
    // A press that is queued and then sampled leaves the pointer held, which gives the PointerHeld
    // check after the reset something to undo.
    Input::QueueDown({5.0f, 5.0f});
    Input::Sample();
    Random::Seed(99);
    RegisterEngineTypes(TypeRegistry::Global());
    TraceChannel::SetListener([](std::string_view, const nlohmann::json&) {});
    Prefs::OpenInMemory();
    Prefs::SetInt("ShootLevel", 4);
    StartOneTween();
    AudioDevice::Install(std::make_unique<HeadlessAudioBackend>());
    AudioListener::SetVolume(0.25f);
    SocialSdk::Init({});
    AnalyticsSdk::Initialize();
    Reachability::SetInternetReachable(true);
    // Without this, the check for an empty library after the reset could pass on one that was
    // never filled.
    ASSERT_FALSE(ClipLibrary::Global().Names().empty());

    ResetProcessState();

    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::ScreenWidth(), Input::kDefaultScreenWidth);
    EXPECT_EQ(Input::ScreenHeight(), Input::kDefaultScreenHeight);
    EXPECT_EQ(Draws(), unseeded);
    EXPECT_TRUE(TypeRegistry::Global().Names().empty());
    EXPECT_FALSE(TraceChannel::Active());
    EXPECT_FALSE(Prefs::IsOpen());
    // The key held 4 before the reset, so getting the fallback 1 shows that the stored value is
    // gone too.
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 1);
    EXPECT_EQ(StartOneTween(), firstTween);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_TRUE(ClipLibrary::Global().Names().empty());
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_FALSE(AnalyticsSdk::IsInitialized());
    EXPECT_FALSE(Reachability::InternetReachable());
}

// Registering after a reset works as at program start, so a fixture can reset and then build.
TEST_F(ProcessStateTest, TypesAndClipsRegisterAgainAfterAReset) {
    RegisterEngineTypes(TypeRegistry::Global());
    const std::vector<std::string> types = TypeRegistry::Global().Names();
    const std::vector<std::string> clips = ClipLibrary::Global().Names();
    ResetProcessState();
    RegisterEngineTypes(TypeRegistry::Global());
    // Vectors compare element by element, so a name that is missing, doubled or out of order after
    // the second registration fails here.
    EXPECT_EQ(TypeRegistry::Global().Names(), types);
    EXPECT_EQ(ClipLibrary::Global().Names(), clips);
}

}  // namespace
}  // namespace quiver::engine
