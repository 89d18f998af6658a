/*
 * Checks how game events travel from the handlers to the two analytics SDKs, with recording sinks
 * in place of real services. Page reports go through the facade and the social handler and end as
 * app events, while custom events of the game analytics handler end as design events. The social
 * SDK needs an explicit start and the analytics SDK starts with the first frame, so many tests
 * turn on what happens before that point. A stored or command-line opt-out must keep both kinds of
 * event from being sent.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/design_event_sink.h"
#include "game/level/level_fixture.h"
#include "game/progression/analytics_consent.h"
#include "game/progression/analytics_handler_qorvin.h"
#include "game/progression/facebook_handler_qorvin.h"
#include "game/progression/game_analytics_handler_qorvin.h"
#include "game/progression/shared_event.h"

namespace quiver::game {
namespace {

using Page = AnalyticsHandler_Qorvin::Page;

// Keeps each design event with its optional value, so a test can tell an event without a value
// from one with zero. The id is copied into a string because a string_view does not own its text.
class RecordingDesignEvents : public engine::DesignEventSink {
  public:
    void LogInitialization(std::string_view) override { ++initializations; }
    void LogDesignEvent(std::string_view id, std::optional<float> value) override {
        events.emplace_back(std::string(id), value);
    }
    std::vector<std::pair<std::string, std::optional<float>>> events;
    int initializations = 0;
};

// Puts the three handlers on one node of a new scene. The design sink is set before the scene
// begins, so it is in place when the first tick starts the analytics SDK. No tick has run and the
// social SDK is not started when a test body begins.
class AnalyticsTest : public testing::LevelFixture {
  protected:
    AnalyticsTest() {
        engine::AnalyticsSdk::SetSink(&designEvents);
        engine::Scene& scene = NewScene("GamePlay");
        Node* services = scene.CreateNode("Services");
        facade = services->AddComponent<AnalyticsHandler_Qorvin>();
        social = services->AddComponent<FacebookHandler_Qorvin>();
        gameAnalytics = services->AddComponent<GameAnalytics_Handler_Qorvin>();
        BeginScene();
    }

    using Node = engine::Node;
    RecordingDesignEvents designEvents;
    AnalyticsHandler_Qorvin* facade = nullptr;
    FacebookHandler_Qorvin* social = nullptr;
    GameAnalytics_Handler_Qorvin* gameAnalytics = nullptr;
};

// Covers the four ways to report: text or page, each with and without a number. The order matters
// to callers that compare the recorded events by index.
void ReportEveryForm(AnalyticsHandler_Qorvin& facade) {
    facade.SetReachedPage("Level_Started_3");
    facade.SetReachedPage(Page::QorvinAd_Clicked);
    facade.SetReachedPage(Page::LC_page, 7);
    facade.SetReachedPage("Shop", 12);
}

TEST_F(AnalyticsTest, CreationPublishesAllThree) {
    EXPECT_EQ(AnalyticsHandler_Qorvin::Instance.Get(), facade);
    EXPECT_EQ(FacebookHandler_Qorvin::Instance.Get(), social);
    EXPECT_EQ(GameAnalytics_Handler_Qorvin::Instance.Get(), gameAnalytics);
}

// Reports made before the start are dropped at the sink's side of the chain: nothing arrives
// although the facade and the social handler both exist.
TEST_F(AnalyticsTest, BeforeTheSocialSdkStartsNothingIsLogged) {
    ReportEveryForm(*facade);
    EXPECT_TRUE(appEvents.events.empty());
    EXPECT_FALSE(social->isInitialized);
}

TEST_F(AnalyticsTest, EveryFormBecomesOneAppEvent) {
    social->Initialize();
    ReportEveryForm(*facade);
    // Rows follow the order of ReportEveryForm. A form without a number must give an empty object,
    // and one with a number uses the event's name as the key too, so page LC_page with 7 gives
    // {"LC_page": 7}.
    const struct {
        const char* name;
        engine::EventParams params;
    } expected[] = {
        {"Level_Started_3", engine::EventParams::object()},
        {"QorvinAd_Clicked", engine::EventParams::object()},
        {"LC_page", {{"LC_page", 7}}},
        {"Shop", {{"Shop", 12}}},
    };
    ASSERT_EQ(appEvents.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(appEvents.events[i].name, expected[i].name);
        EXPECT_EQ(appEvents.events[i].value, 1.0f);
        EXPECT_EQ(appEvents.events[i].params, expected[i].params) << expected[i].name;
        // An empty parameter set must still be an object, not null.
        EXPECT_TRUE(appEvents.events[i].params.is_object());
    }
    // Comparing with 7 would also accept 7.0, so the integer type is checked separately.
    EXPECT_TRUE(appEvents.events[2].params["LC_page"].is_number_integer());
    EXPECT_TRUE(designEvents.events.empty());
}

TEST_F(AnalyticsTest, EveryPageIsReportedByItsName) {
    social->Initialize();
    // The position in this list is the enum value cast below, so reordering either one breaks the
    // match.
    const char* names[] = {"Menu_Page",
                           "Game_Page",
                           "LC_page",
                           "LF_page",
                           "Pause_To_Home",
                           "Revive_Clicked",
                           "Revive_Success",
                           "QorvinAd_Clicked",
                           "Level_Completed",
                           "Level_Failed",
                           "None"};
    for (int value = 0; value <= 10; ++value) {
        facade->SetReachedPage(static_cast<Page>(value));
        EXPECT_EQ(appEvents.events.back().name, names[value]);
    }
}

TEST_F(AnalyticsTest, WithoutTheSocialHandlerNothingIsReported) {
    // The SDK is started directly, so the cleared Instance is the only thing left that can stop
    // the reports.
    engine::SocialSdk::Init({});
    FacebookHandler_Qorvin::Instance.Reset();
    ReportEveryForm(*facade);
    EXPECT_TRUE(appEvents.events.empty());
}

TEST_F(AnalyticsTest, InitializeStartsTheSdkOnceAndReportsActivationEachTime) {
    social->Initialize();
    EXPECT_TRUE(engine::SocialSdk::IsInitialized());
    EXPECT_TRUE(social->isInitialized);
    EXPECT_EQ(appEvents.activations, 1);
    // A second call must not be ignored: activation is reported again, giving 2, though the SDK is
    // already running.
    social->Initialize();
    EXPECT_EQ(appEvents.activations, 2);
}

// Unlike page reports, a purchase must reach the sink with no Initialize() before it.
TEST_F(AnalyticsTest, PurchasesAreLoggedEvenBeforeTheSdkStarts) {
    social->TrackPurchase(4.99f, "EUR", "bow_7", "bow");
    ASSERT_EQ(appEvents.purchases.size(), 1u);
    // The currency is carried as the event's name and the price as its value; the id and type go
    // into the parameters.
    EXPECT_EQ(appEvents.purchases[0].name, "EUR");
    EXPECT_EQ(appEvents.purchases[0].value, 4.99f);
    EXPECT_EQ(appEvents.purchases[0].params.dump(),
              R"({"purchaseId":"bow_7","purchaseType":"bow"})");
}

TEST_F(AnalyticsTest, AnalyticsSdkStartsInTheFirstFrameAndDesignEventsCarryFloats) {
    EXPECT_FALSE(engine::AnalyticsSdk::IsInitialized());
    // The analytics SDK starts in this first tick, so the events below are sent only after it.
    Tick();
    EXPECT_TRUE(engine::AnalyticsSdk::IsInitialized());
    gameAnalytics->TrackCustomEvent("Level_Complete");
    gameAnalytics->TrackCustomEvent("Level_Complete", 12);
    ASSERT_EQ(designEvents.events.size(), 2u);
    EXPECT_EQ(designEvents.events[0].first, "Level_Complete");
    EXPECT_FALSE(designEvents.events[0].second.has_value());
    // The integer 12 passed above arrives as the float 12.0.
    EXPECT_EQ(designEvents.events[1].second, 12.0f);
}

TEST_F(AnalyticsTest, ConsentStartsTheSocialSdkUnlessSwitchedOff) {
    const struct {
        bool commandLine;
        // No value means the key is never written, which must count as consent just like a stored
        // 0.
        std::optional<int> stored;
        bool started;
    } cases[] = {
        {false, std::nullopt, true},
        {false, 0, true},
        {false, 1, false},
        {true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The second case leaves the SDK started and the third expects it stopped, so every case
        // begins from a reset state with its sink and settings put back.
        ResetShared();
        engine::SocialSdk::SetSink(&appEvents);
        engine::Prefs::OpenInMemory();
        appEvents.activations = 0;
        if (c.stored) {
            engine::Prefs::SetInt(AnalyticsConsent::kOptOutKey, *c.stored);
        }
        AnalyticsConsent::StartSocialSdk(c.commandLine);
        EXPECT_EQ(engine::SocialSdk::IsInitialized(), c.started);
        EXPECT_EQ(appEvents.activations, c.started ? 1 : 0);
        EXPECT_EQ(AnalyticsConsent::Allowed(), c.started);
    }
}

TEST_F(AnalyticsTest, SwitchedOffNoPathReportsAnything) {
    // Each row uses one switch alone, so either must be enough. In the first, the stored setting
    // is 0 and must not override the command line.
    const struct {
        const char* name;
        bool commandLine;
        bool stored;
    } cases[] = {{"on the command line", true, false}, {"stored", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SocialSdk::Reset();
        engine::SocialSdk::SetSink(&appEvents);
        engine::Prefs::OpenInMemory();
        appEvents.events.clear();
        appEvents.purchases.clear();
        appEvents.activations = 0;
        designEvents.events.clear();
        engine::Prefs::SetInt(AnalyticsConsent::kOptOutKey, c.stored ? 1 : 0);
        AnalyticsConsent::StartSocialSdk(c.commandLine);
        // This call is not given the command-line flag, so the refusal has to last beyond
        // StartSocialSdk.
        social->Initialize();
        EXPECT_FALSE(engine::SocialSdk::IsInitialized());
        EXPECT_FALSE(social->isInitialized);
        ReportEveryForm(*facade);
        social->TrackPurchase(4.99f, "EUR", "bow_7", "bow");
        gameAnalytics->TrackCustomEvent("Level_Complete");
        gameAnalytics->TrackCustomEvent("Level_Complete", 12);
        EXPECT_EQ(appEvents.activations, 0);
        EXPECT_TRUE(appEvents.events.empty());
        EXPECT_TRUE(appEvents.purchases.empty());
        EXPECT_TRUE(designEvents.events.empty());
    }
}

TEST_F(AnalyticsTest, SwitchedOffTheAnalyticsSdkIsNotStarted) {
    // Stored before the first tick, since that tick is where the SDK would otherwise start.
    engine::Prefs::SetInt(AnalyticsConsent::kOptOutKey, 1);
    Tick();
    EXPECT_FALSE(engine::AnalyticsSdk::IsInitialized());
}

TEST_F(AnalyticsTest, PicturesAreRaisedWholeAndPinnedAtTheCorner) {
    std::vector<Picture> received;
    // The event is static and the lambda refers to a local vector, so it has to be unsubscribed
    // before the test returns.
    const auto token = FacebookHandler_Qorvin::FacebookLoadPicture.Subscribe(
        [&received](const Picture& picture) { received.push_back(picture); });
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 64;
    texture->height = 32;
    social->MyPictureCallback(texture);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].texture, texture);
    // The rectangle covers the whole 64 by 32 texture from its origin.
    EXPECT_EQ(received[0].rect, engine::Vec4(0.0f, 0.0f, 64.0f, 32.0f));
    EXPECT_EQ(received[0].pivot, engine::Vec2(0.0f));
    FacebookHandler_Qorvin::FacebookLoadPicture.Unsubscribe(token);
    social->MyPictureCallback(texture);
    // Still one picture: the second callback came after the subscriber had left.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(AnalyticsTest, DownloadedPictureReachesTheCallbackAndAFailedOneCallsNothing) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "quiver_picture.ppm";
    {
        std::ofstream out(file, std::ios::binary);
        out << "P6\n2 1\n255\n";
        // Two RGB pixels, red and green, for the 2 by 1 header. The length is given because the
        // data contains zero bytes, and the enclosing scope closes the file before it is read.
        out.write("\xff\x00\x00\x00\xff\x00", 6);
    }
    int calls = 0;
    int width = 0;
    const auto callback = [&](std::shared_ptr<const engine::Texture> texture) {
        ++calls;
        width = texture->width;
    };
    social->StartTask(social->DownloadPicture("file://" + file.string(), callback));
    social->StartTask(social->DownloadPicture("file:///no/such/picture.png", callback));
    // The downloads run as tasks across frames, so both need ticks before the calls are counted.
    Tick(2);
    // One call for two downloads: the missing file must not invoke the callback, not even with an
    // empty texture.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(width, 2);
    std::filesystem::remove(file);
}

TEST(SharedEventTest, SubscribersJoinAndLeaveFromManyThreadsWithoutLoss) {
    SharedEvent<int> event;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    // Sized before any thread starts, so the outer vector never moves and each thread touches only
    // its own entry.
    std::vector<std::vector<SharedEvent<int>::Token>> tokens(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                tokens[t].push_back(event.Subscribe([&sum](int v) { sum += v; }));
            }
            // Every other subscriber leaves again.
            for (int i = 0; i < kPerThread; i += 2) {
                event.Unsubscribe(tokens[t][i]);
            }
        });
    }
    // Joining first means every subscribe and unsubscribe is finished when the event is raised.
    for (std::thread& thread : threads) {
        thread.join();
    }
    event.Raise(1);
    // 8 threads add 200 subscribers each, 1600 in all, and drop every second one. The 800 left add
    // 1 apiece, so a lost subscription or a missed removal changes the sum.
    EXPECT_EQ(sum.load(), kThreads * kPerThread / 2);
}

}  // namespace
}  // namespace quiver::game
