/*
 * Plays AudioSource components in a small engine whose audio device is a fake that records what it
 * is asked to do. Calls are checked in two places: the fake's lists of started and stopped voices,
 * and the notices gathered from the trace channel, which can differ when a source is inactive. The
 * device, clip library, type registry and trace listener belong to the whole process, so SetUp
 * resets and refills them before it loads a scene.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/fake_audio_backend.h"
#include "engine/audio/vibration.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/process_state.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

constexpr const char* kBeep = "test_beep";  // half a second

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        RegisterAudioTypes(TypeRegistry::Global());
        auto backend = std::make_unique<testing::FakeAudioBackend>();
        // Taken before the move, because the device owns the backend afterwards; the tests only
        // look through this pointer.
        fake = backend.get();
        AudioDevice::Install(std::move(backend));
        // 500 samples at 1000 a second last half a second, which is 30 ticks of a sixtieth.
        ClipLibrary::Global().Add(AudioClip{kBeep, 1000, std::vector<std::int16_t>(500, 0)});
        TraceChannel::SetListener([this](std::string_view kind, const nlohmann::json& value) {
            // Wraps the value in an object with the kind as its one key, the shape that Audio()
            // builds for comparison.
            notices.push_back({{std::string(kind), value}});
        });
        // Comes last, so the scene starts with the device, clips and listener in place.
        engine.LoadNow("T");
    }
    void TearDown() override { ResetProcessState(); }

    /// A source on a new node under `parent`; it becomes live at once unless `active` is false.
    AudioSource* MakeSource(const char* name, bool loop, Node* parent = nullptr,
                            bool active = true) {
        Node* node = engine.scene()->CreateNode(name, parent);
        // Set before the component is added, so a source made inactive has not been activated when
        // its fields are filled in.
        node->SetActive(active);
        auto* source = node->AddComponent<AudioSource>();
        // On an active node the source is already live here, with its default fields. A test of
        // playOnAwake therefore has to start inactive.
        source->clip = kBeep;
        source->loop = loop;
        source->volume = 0.5f;
        return source;
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick();
        }
    }
    static nlohmann::json Audio(const char* path, const char* action) {
        return {{"audio", {{"node", path}, {"action", action}}}};
    }

    // The loader ignores the name and builds a fresh, empty scene on every load.
    Engine engine{[](const std::string&) { return std::make_unique<Scene>("T"); }};
    testing::FakeAudioBackend* fake = nullptr;
    std::vector<nlohmann::json> notices;
};

TEST_F(AudioSourceTest, PlayAndStopReachTheDeviceAndTheTrace) {
    AudioSource* source = MakeSource("Music", true);
    source->Play();
    ASSERT_EQ(fake->played.size(), 1u);
    EXPECT_EQ(fake->played[0].clip, kBeep);
    EXPECT_TRUE(fake->played[0].loop);
    EXPECT_FLOAT_EQ(fake->played[0].volume, 0.5f);
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    // The stop must name the very voice that the play started.
    EXPECT_EQ(fake->stopped, std::vector<VoiceId>{fake->played[0].voice});
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(notices, (std::vector{Audio("/Music", "play"), Audio("/Music", "stop")}));
}

TEST_F(AudioSourceTest, PlayingAgainRestartsOnAFreshVoice) {
    AudioSource* source = MakeSource("Music", true);
    source->Play();
    source->Play();
    // A second Play ends the first voice and starts another, so there are two starts and one stop.
    ASSERT_EQ(fake->played.size(), 2u);
    EXPECT_EQ(fake->stopped, std::vector<VoiceId>{fake->played[0].voice});
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, FallsSilentWhenItsNodeOrAnAncestorGoesInactive) {
    Node* page = engine.scene()->CreateNode("Page");
    AudioSource* own = MakeSource("Own", true);
    AudioSource* child = MakeSource("Child", true, page);
    own->Play();
    child->Play();
    // Drops the two play notices, leaving just the stops to compare.
    notices.clear();

    // One source is silenced through its own node and the other through its parent. The notices
    // must come in this order.
    own->node().SetActive(false);
    page->SetActive(false);
    EXPECT_FALSE(own->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(fake->stopped.size(), 2u);
    EXPECT_EQ(notices, (std::vector{Audio("/Own", "stop"), Audio("/Page/Child", "stop")}));

    // Coming back does not resume a source that does not play on activation.
    page->SetActive(true);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(fake->played.size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivation) {
    // Kept inactive until playOnAwake is set. On, off and on again then makes two activations and
    // so two plays.
    AudioSource* source = MakeSource("Menu", true, nullptr, false);
    source->playOnAwake = true;
    EXPECT_TRUE(fake->played.empty());
    source->node().SetActive(true);
    source->node().SetActive(false);
    source->node().SetActive(true);
    EXPECT_EQ(fake->played.size(), 2u);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAnInactiveNodeIsTracedButSilent) {
    AudioSource* source = MakeSource("Hidden", true, nullptr, false);
    source->Play();
    EXPECT_TRUE(fake->played.empty());
    EXPECT_FALSE(source->IsPlaying());
    // The trace shows the request, although no voice was started for it.
    EXPECT_EQ(notices, std::vector{Audio("/Hidden", "play")});
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrUnloadingTheSceneSilencesIt) {
    AudioSource* destroyed = MakeSource("Shot", true);
    destroyed->Play();
    engine.scene()->Destroy(destroyed);
    // Silence is checked after a tick, so the test does not demand it the moment Destroy returns.
    engine.Tick();
    ASSERT_EQ(fake->stopped.size(), 1u);

    MakeSource("Music", true)->Play();
    // Loading replaces the scene while the second source still plays, which must stop its voice
    // too.
    engine.LoadNow("T");
    EXPECT_EQ(fake->stopped.size(), 2u);
    EXPECT_EQ(fake->stopped.back(), fake->played.back().voice);
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthInTicksWhateverTheTimeScale) {
    AudioSource* once = MakeSource("Once", false);
    AudioSource* looped = MakeSource("Looped", true);
    // If the length ran on scaled time, 30 ticks would count as only 3, or 0.05 seconds, and the
    // shot would still be playing at the end.
    Time::SetScale(0.1f);
    once->Play();
    looped->Play();
    // 29 ticks are about 0.483 seconds, just short of the clip's end.
    Ticks(29);
    EXPECT_TRUE(once->IsPlaying());
    Ticks(1);  // 30 ticks: half a second of sound
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
}

TEST_F(AudioSourceTest, ReplayingAShotAllocatesNothing) {
    // Shots are played from the per-frame step, many times a second.
    TraceChannel::SetListener({});
    AudioSource* source = MakeSource("Shot", false);
    // Room in the fake's lists, so that their growth is not counted against the source. The
    // listener is removed for the same reason: it builds a JSON object for each notice.
    fake->played.reserve(8);
    fake->stopped.reserve(8);
    // A first play outside the count lets anything set up once be allocated before measuring
    // starts.
    source->Play();
    const testing::AllocationCounter allocations;
    source->Play();
    source->Stop();
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(AudioSourceTest, AnUnknownClipIsReportedOnceAndPlaysNothing) {
    CaptureLogSink log;
    AudioSource* source = MakeSource("Odd", false);
    source->clip = "no_such_clip";
    source->Play();
    // The repeat must add no second line to the log, or a shot with a wrong name would fill it.
    source->Play();
    EXPECT_TRUE(fake->played.empty());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"AudioSource /Odd: no clip named \"no_such_clip\""});
}

TEST_F(AudioSourceTest, ACopyTakesTheFieldsButNotTheSound) {
    AudioSource* source = MakeSource("Music", true);
    // The original is playing when it is copied, so a copy that took over its voice would report
    // that it plays.
    source->Play();
    Node* copy = engine.scene()->Instantiate(source->node());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, kBeep);
    EXPECT_TRUE(copied->loop);
    EXPECT_FALSE(copied->IsPlaying());
}

TEST_F(AudioSourceTest, SceneFilesAndButtonsReachItByName) {
    // A separate registry shows that RegisterAudioTypes supplies these entries by itself, without
    // what SetUp put in the global one. The names are plain strings, so renaming a field or method
    // fails here and not in the compiler.
    TypeRegistry registry;
    RegisterAudioTypes(registry);
    const TypeInfo* type = registry.Find("AudioSource");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindMethod("Play"), nullptr);
    EXPECT_NE(type->FindMethod("Stop"), nullptr);
    for (const char* field : {"clip", "loop", "playOnAwake", "volume"}) {
        EXPECT_NE(type->fields().Find(field), nullptr) << field;
    }
}

TEST_F(AudioSourceTest, GlobalVolumeIsClampedAndHandedToEveryBackend) {
    // NaN compares false with both limits, so a clamp made of comparisons can let it through; here
    // it has to end as 0.
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.0f, 0.0f},
                 {0.25f, 0.25f},
                 {2.0f, 1.0f},
                 {-1.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.asked);
        EXPECT_EQ(AudioListener::Volume(), c.kept) << c.asked;
        EXPECT_EQ(fake->masterVolume, c.kept) << c.asked;
    }
    AudioListener::SetVolume(0.0f);
    // The volume is set before this backend exists, so it must be handed over on installation. The
    // value is read from the new backend, not from fake.
    auto next = std::make_unique<testing::FakeAudioBackend>();
    testing::FakeAudioBackend* installed = next.get();
    AudioDevice::Install(std::move(next));
    EXPECT_EQ(installed->masterVolume, 0.0f);
}

TEST_F(AudioSourceTest, VibrationShakesTheDeviceAndIsTraced) {
    Vibration::Vibrate();
    EXPECT_EQ(fake->vibrations, 1);
    const nlohmann::json vibrate = {{"vibrate", true}};
    EXPECT_EQ(notices, std::vector{vibrate});

    // Without a listener there is nobody to trace to, but the device must still shake.
    TraceChannel::SetListener({});
    Vibration::Vibrate();
    EXPECT_EQ(fake->vibrations, 2);
}

}  // namespace
}  // namespace quiver::engine
