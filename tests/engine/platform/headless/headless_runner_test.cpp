/*
 * Runs a small scene without a window, feeds it scripted pointer input and checks what components
 * see and what the trace records. The script supplies input for numbered frames, the runner ticks
 * the engine, and the trace writer turns logs, events, loads and ticks into JSON lines. A probe
 * component observes the input and reloads the scene on release, which brings loading into the
 * same run. Process-wide state such as the type registry and the random generator is reset around
 * each test.
 */
#include "engine/platform/headless/headless_runner.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/trace_source.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"
#include "engine/process_state.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

/// Records what the pointer did each tick, reports it in the trace and reloads its scene when
/// the pointer goes up.
class PressProbe : public Component, public TraceSource {
  public:
    void Awake() override { Log::Write("awake"); }
    void Update() override {
        if (Input::PointerWentDown()) {
            downs.push_back(Time::FrameCount());
            downAt = Input::PointerPosition();
            Log::Write("down");
            TraceChannel::Emit("app_event", {{"name", "Pressed"}});
        }
        if (Input::PointerHeld()) {
            held.push_back(Time::FrameCount());
            heldAt = Input::PointerPosition();
        }
        if (Input::PointerWentUp()) {
            ups.push_back(Time::FrameCount());
            // The reload brings in a new probe with empty records, so pointers to the old one must
            // not be used after a release.
            SceneManager::LoadScene(SceneManager::ActiveSceneName());
        }
    }
    void WriteTrace(TraceLine& tick) const override {
        tick.Add("presses", downs.size());
        // Puts a random number into every tick line, so that comparing traces also compares the
        // generator's sequence.
        tick.Add("roll", Random::Range(0, 1000));
    }

    // Frame numbers on which each thing was seen, not running counts.
    std::vector<std::int64_t> downs, held, ups;
    Vec2 downAt{0.0f}, heldAt{0.0f};
};

/// Would write into every tick, but lives on an inactive node.
class HiddenSource : public Component, public TraceSource {
  public:
    void WriteTrace(TraceLine& tick) const override { tick.Add("hidden", true); }
};

constexpr const char* kScene = R"({"scene": "Probe", "nodes": [
    {"name": "Probe", "components": [{"type": "PressProbe"}]},
    {"name": "Off", "active": false, "components": [{"type": "HiddenSource"}]}]})";

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { Restart(); }
    void TearDown() override { ResetProcessState(); }

    /// Everything as at program start, the probes registered and the generator seeded.
    static void Restart() {
        ResetProcessState();
        TypeRegistry::Global().Add<PressProbe>("PressProbe");
        TypeRegistry::Global().Add<HiddenSource>("HiddenSource");
        Random::Seed(7);
    }

    static Engine::SceneSource Source() {
        // Gives the same scene for any name, so the first load and the probe's reload get the same
        // content.
        return [](const std::string&) { return SceneLoader(".").LoadText(kScene, "probe.json"); };
    }

    /// Runs `frames` ticks of the probe scene with `script`, returning the trace.
    static std::string Run(const std::string& script, std::int64_t frames) {
        std::ostringstream out;
        {
            InputScript input = InputScript::Parse(script, "script.txt");
            Engine engine(Source());
            // Created before the scene loads, so the trace also catches the log and load lines of
            // frame 0.
            TraceWriter trace(out);
            engine.LoadNow("Probe");
            HeadlessRunner(engine, &input, &trace).Run(frames);
        }
        // Read after the inner scope has closed, when the writer and the engine are gone and can
        // add nothing more.
        return out.str();
    }

    static std::vector<nlohmann::json> Lines(const std::string& trace) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            // Each line must be a complete JSON document; a malformed one throws and fails the
            // test.
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(HeadlessRunnerTest, ScriptedPressReachesAComponentOnItsFrame) {
    InputScript input = InputScript::Parse("3 down 100 200\n4 move 150 250\n6 up 150 250", "s");
    Engine engine(Source());
    engine.LoadNow("Probe");
    auto* probe = engine.scene()->FindComponent<PressProbe>();
    // Stops one frame before the scripted release, which would reload the scene and take the probe
    // with it.
    HeadlessRunner(engine, &input, nullptr).Run(5);
    EXPECT_EQ(probe->downs, std::vector<std::int64_t>{3});
    EXPECT_EQ(probe->downAt, Vec2(100, 200));
    // Frame 5 has no script entry; the pointer stays down until an entry lifts it.
    EXPECT_EQ(probe->held, (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_EQ(probe->heldAt, Vec2(150, 250));
    EXPECT_TRUE(probe->ups.empty());
}

TEST_F(HeadlessRunnerTest, TraceHasTickLogNoticeAndLoadLinesInOrder) {
    const auto lines = Lines(Run("2 down 10 10\n3 up 10 10", 4));
    std::vector<std::string> shape;
    for (const auto& line : lines) {
        const auto frame = std::to_string(line["frame"].get<int>());
        if (line.contains("log")) {
            shape.push_back(frame + " log " + line["log"].get<std::string>());
        } else if (line.contains("load")) {
            shape.push_back(frame + " load " + line["load"].get<std::string>());
        } else if (line.contains("app_event")) {
            shape.push_back(frame + " app_event " + line["app_event"]["name"].get<std::string>());
        } else {
            EXPECT_EQ(line["scene"], "Probe");
            // The source on the inactive node must leave no key in any tick line.
            EXPECT_FALSE(line.contains("hidden"));
            shape.push_back(frame + " tick presses=" + line["presses"].dump());
        }
    }
    // On frame 3 the release reloads the scene before the tick line is written. That line
    // therefore comes after the load and reads the new probe, with its presses back at 0.
    const std::vector<std::string> expected = {
        "0 log awake",         "0 load Probe",     "1 tick presses=0", "2 log down",
        "2 app_event Pressed", "2 tick presses=1", "3 log awake",      "3 load Probe",
        "3 tick presses=0",    "4 tick presses=0",
    };
    EXPECT_EQ(shape, expected);
    // The first two lines belong to frame 0, so index 2 is the first tick.
    const auto& tick = lines[2];
    EXPECT_DOUBLE_EQ(tick["time"].get<double>(), 1.0 / 60.0);
    EXPECT_EQ(tick["timescale"], 1.0);
}

TEST_F(HeadlessRunnerTest, SameScriptAndSeedWriteTheSameBytes) {
    const std::string script = "2 down 10 10\n5 up 10 10";
    const std::string first = Run(script, 8);
    // Resets and reseeds, so the second run starts from the same state as the first.
    Restart();
    EXPECT_EQ(Run(script, 8), first);
}

TEST_F(HeadlessRunnerTest, TicksWithScriptedInputAllocateNothingWithoutATrace) {
    InputScript input = InputScript::Parse("2 down 1 1\n3 move 2 2\n5 up 2 2", "s");
    // A plain scene without the probe, whose growing vectors would allocate by themselves.
    Engine engine([](const std::string&) {
        return SceneLoader(".").LoadText(R"({"nodes": [{"name": "A", "children": [{}]}]})", "a");
    });
    engine.LoadNow("A");
    HeadlessRunner runner(engine, &input, nullptr);
    // The first tick is left out of the count; the six after it take in the script's frames 2 to
    // 5.
    runner.Run(1);
    testing::AllocationCounter allocations;
    runner.Run(6);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(HeadlessRunnerTest, LogLinesThatAreNotUtf8StillBecomeTraceLines) {
    std::ostringstream out;
    {
        TraceWriter trace(out);
        Log::Write("bad \xff byte");
    }
    // The byte 0xFF never occurs in valid UTF-8; it is replaced by U+FFFD, written here as its
    // three bytes, and the text around it survives.
    EXPECT_EQ(Lines(out.str()).at(0)["log"], "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace quiver::engine
