/*
 * Checks that social and analytics calls end up as JSON lines in events.jsonl and as notices on
 * the trace channel. The fixture gives each test an empty directory and records the notices; a
 * test starts Services on that directory, calls the SDK functions and reads the file back. Tests
 * of tracing, of a file that cannot be opened and of the environment settings do without
 * Services::Start. RawLines returns the text as written, and Lines parses it.
 */
#include "engine/services/event_log_file.h"
#include "engine/process_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/trace_channel.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/services.h"
#include "engine/services/social_sdk.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dataDir = fs::temp_directory_path() /
                  ("quiver_services_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a directory of this name, and old lines would be
        // read as new ones.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        ResetProcessState();
        // Set after the reset, so the reset cannot remove it. The lambda captures this, so it must
        // not be called once the fixture is gone.
        TraceChannel::SetListener([this](std::string_view kind, const nlohmann::json& value) {
            // The inner pair becomes an object with a single key, such as {"app_event": {...}}.
            // The kind is copied because a string_view does not own its text.
            notices.push_back({{std::string(kind), value}});
        });
    }
    void TearDown() override {
        ResetProcessState();
        fs::remove_all(dataDir);
    }

    std::vector<std::string> RawLines() const {
        // Opened anew on each call, so it sees what is on disk at that moment. A missing file
        // gives no lines rather than an error.
        std::ifstream in(dataDir / "events.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> parsed;
        for (const std::string& line : RawLines()) {
            // Throws on a line that is not valid JSON, which fails the test.
            parsed.push_back(nlohmann::json::parse(line));
        }
        return parsed;
    }

    fs::path dataDir;
    std::vector<nlohmann::json> notices;
};

TEST_F(ServicesTest, EachEventIsOneFlushedJsonLine) {
    Services::Start(dataDir, {"app-123", "game-key"});
    bool ready = false;
    EXPECT_FALSE(SocialSdk::IsInitialized());
    // The callback has run by the time Init returns. Init writes no line of its own, so the
    // activation made inside the callback is the first.
    SocialSdk::Init([&ready] {
        ready = true;
        SocialSdk::ActivateApp();
    });
    EXPECT_TRUE(ready);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    SocialSdk::LogAppEvent("Level_Started_1", 1.0f, EventParams::object());
    SocialSdk::LogAppEvent("LC_page", 1.0f, {{"LC_page", 7}});
    // 0.99f widened to double is about 0.9900000095, which differs from the 0.99 expected below.
    // The line must therefore hold the short decimal.
    SocialSdk::LogPurchase(0.99f, "USD", {{"purchaseId", "p1"}, {"purchaseType", "coins"}});
    AnalyticsSdk::Initialize();
    AnalyticsSdk::AddDesignEvent("Level_Complete_12", 12.0f);
    // Without a value the line holds null, not 0.
    AnalyticsSdk::AddDesignEvent("Menu_Page");

    // Read while the file is still open: every line must already be on disk.
    const std::vector<nlohmann::json> lines = Lines();
    const std::vector<nlohmann::json> expected = {
        {{"kind", "app_activation"},
         {"name", "activate_app"},
         {"value", nullptr},
         {"params", {{"app_id", "app-123"}}}},
        {{"kind", "app_event"},
         {"name", "Level_Started_1"},
         {"value", 1.0},
         {"params", nlohmann::json::object()}},
        {{"kind", "app_event"}, {"name", "LC_page"}, {"value", 1.0}, {"params", {{"LC_page", 7}}}},
        {{"kind", "purchase"},
         {"name", "purchase"},
         {"value", 0.99},
         {"params", {{"purchaseId", "p1"}, {"purchaseType", "coins"}, {"currency", "USD"}}}},
        {{"kind", "analytics_init"},
         {"name", "initialize"},
         {"value", nullptr},
         {"params", {{"game_key", "game-key"}}}},
        {{"kind", "design_event"},
         {"name", "Level_Complete_12"},
         {"value", 12.0},
         {"params", nlohmann::json::object()}},
        {{"kind", "design_event"},
         {"name", "Menu_Page"},
         {"value", nullptr},
         {"params", nlohmann::json::object()}},
    };
    EXPECT_EQ(lines, expected);
    // The comparison above treats 7 and 7.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(lines[2]["params"]["LC_page"].is_number_integer());
    // Purchase parameters keep the order they were given in.
    const std::string purchase = RawLines()[3];
    // nlohmann::json sorts its keys when parsing, so their order can be seen only in the raw text.
    EXPECT_LT(purchase.find("purchaseId"), purchase.find("purchaseType"));
}

TEST_F(ServicesTest, EveryEventIsAlsoTraced) {
    // Services are not started here: tracing must work without a log file. Unlike its line in the
    // file, a traced design event has no params.
    SocialSdk::LogAppEvent("LC_page", 1.0f, {{"LC_page", 7}});
    AnalyticsSdk::AddDesignEvent("Level", 12.0f);
    AnalyticsSdk::AddDesignEvent("Plain");
    const std::vector<nlohmann::json> expected = {
        {{"app_event", {{"name", "LC_page"}, {"value", 1.0}, {"params", {{"LC_page", 7}}}}}},
        {{"design_event", {{"name", "Level"}, {"value", 12.0}}}},
        {{"design_event", {{"name", "Plain"}, {"value", nullptr}}}},
    };
    EXPECT_EQ(notices, expected);
}

TEST_F(ServicesTest, LinesAreAppendedAcrossRuns) {
    Services::Start(dataDir, {});
    SocialSdk::LogAppEvent("first", 1.0f, {});
    Services::Stop();
    // The same directory again, so the second run must add to the file and not truncate it.
    Services::Start(dataDir, {});
    SocialSdk::LogAppEvent("second", 1.0f, {});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
    // Params given as {} must come out as an empty object.
    EXPECT_EQ(lines[1]["params"], nlohmann::json::object());
}

TEST_F(ServicesTest, AnUnwritableFileIsReportedOnceAndEventsAreDropped) {
    // Made before the file, so that a report from its constructor is caught too.
    CaptureLogSink log;
    EventLogFile file(dataDir / "missing" / "events.jsonl");
    file.Log("a", 1.0f, {});
    file.LogDesignEvent("b", 2.0f);
    // Two events were logged but one report is expected. ASSERT, because the next line reads the
    // first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot open"), std::string::npos);
    EXPECT_FALSE(fs::exists(dataDir / "missing"));
}

TEST_F(ServicesTest, OddTextsStillMakeValidLines) {
    Services::Start(dataDir, {});
    // A raw newline would split the event in two, and by default nlohmann::json throws when it
    // writes the invalid byte 0xff. The writer has to handle both.
    SocialSdk::LogAppEvent("quote\" newline\n bad\xff utf8", 1.0f, {});
    // An array cannot take a "currency" key as an object can, yet the purchase must still give a
    // line.
    SocialSdk::LogPurchase(1.0f, "EUR", EventParams::array({1, 2}));
    const auto lines = RawLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        // Unlike parse, accept returns false for bad input, so the offending line can be printed.
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

TEST_F(ServicesTest, IdentifiersComeFromTheEnvironment) {
    ::setenv("QUIVER_SOCIAL_APP_ID", "from-env", 1);
    ::unsetenv("QUIVER_ANALYTICS_GAME_KEY");
    const ServiceSettings settings = ServiceSettings::FromEnvironment();
    ::unsetenv("QUIVER_SOCIAL_APP_ID");
    // The variable is already gone, so the settings must hold their own text.
    EXPECT_EQ(settings.socialAppId, "from-env");
    EXPECT_EQ(settings.analyticsGameKey, "");
}

}  // namespace
}  // namespace quiver::engine
