/*
 * Checks which components get to add fields to a tick of the trace. Each case builds a small scene
 * from reporters that write their own key, runs two ticks with an optional change between them,
 * and has TraceWriter write one tick object. With the base fields removed, the object must equal
 * the expected fields exactly, so a source that is wrongly heard fails as surely as one that is
 * missed.
 */
#include "engine/platform/headless/trace_writer.h"

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/trace_source.h"
#include "engine/core/type_registry.h"
#include "engine/process_state.h"

namespace quiver::engine {
namespace {

/// Writes its key into every tick it is asked for: true while live, false when asked inactive.
class Reporter : public Component, public TraceSource {
  public:
    void WriteTrace(TraceLine& tick) const override { tick.Add(key, IsLive()); }
    // Not owned: the text must outlive the component, which the string literals used here do.
    const char* key = "reporter";
};

// Asks to be heard even when it is not live, and then its key carries false, as WriteTrace is
// inherited.
class InactiveReporter : public Reporter {
  public:
    bool TracedWhileInactive() const override { return true; }
};

/// Never registered, so the trace has to find out by itself that it is a source.
class UnregisteredReporter : public Reporter {};

// T has to derive from Reporter, as the key is set on it after the node has made the component.
template <typename T>
T* Add(Node* node, const char* key) {
    T* reporter = node->AddComponent<T>();
    reporter->key = key;
    return reporter;
}

// The flag is the node's own, so an active child may sit under an inactive parent and still not be
// live. A null parent puts the node directly under the scene's root.
Node* Child(Scene& scene, Node* parent, bool active) {
    Node* node = scene.CreateNode("n", parent);
    node->SetActive(active);
    return node;
}

class TraceWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        // Registered after the reset, with UnregisteredReporter left out on purpose for the last
        // case.
        TypeRegistry::Global().Add<Reporter>("Reporter");
        TypeRegistry::Global().Add<InactiveReporter>("InactiveReporter");
    }
    void TearDown() override { ResetProcessState(); }
};

// Which sources of a scene the tick object hears from, wherever in the tree they sit.
TEST_F(TraceWriterTest, TickHasLiveSourcesAndThoseTracedWhileInactive) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        std::function<void(Scene&)> afterFirstTick;
        nlohmann::json fields;  // the tick's fields besides the base ones
    };
    const auto nothing = [](Scene&) {};
    const Case cases[] = {
        {"live beside inactive, and live-flagged under an inactive node",
         [](Scene& s) {
             Add<Reporter>(Child(s, nullptr, true), "a");
             Add<Reporter>(Child(s, nullptr, false), "b");
             // The innermost node is flagged active but its parent is not, so "c" must be missing
             // from the tick.
             Add<Reporter>(Child(s, Child(s, Child(s, nullptr, true), false), true), "c");
         },
         nothing,
         {{"a", true}}},
        {"traced while inactive, two inactive nodes deep",
         [](Scene& s) {
             Node* off = Child(s, nullptr, false);
             Add<Reporter>(Child(s, off, true), "hidden");
             Add<InactiveReporter>(Child(s, Child(s, off, true), true), "deep");
             Add<Reporter>(Child(s, nullptr, true), "after");
         },
         nothing,
         {{"deep", false}, {"after", true}}},
        {"traced while inactive, switched off after the first tick",
         [](Scene& s) { Add<InactiveReporter>(Child(s, Child(s, nullptr, true), true), "gone"); },
         [](Scene& s) { s.root().Child(0)->SetActive(false); },
         {{"gone", false}}},
        {"traced while inactive, copied under an inactive node",
         [](Scene& s) {
             Node* original = Child(s, nullptr, true);
             Add<InactiveReporter>(original, "copy");
             s.Instantiate(*original, Child(s, nullptr, false));
             // Leaves the copy as the only holder of the key; a live original would write true
             // under the same name.
             s.Destroy(original);
         },
         nothing,
         {{"copy", false}}},
        {"a source of a type never registered",
         [](Scene& s) { Add<UnregisteredReporter>(Child(s, nullptr, true), "found"); },
         nothing,
         {{"found", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        {
            Engine engine([](const std::string& name) { return std::make_unique<Scene>(name); });
            TraceWriter trace(out);
            auto scene = std::make_unique<Scene>("S");
            c.build(*scene);
            engine.SetScene(std::move(scene));
            engine.Tick();
            // The scene pointer was moved into the engine, so the scene is reached through the
            // engine from here on.
            c.afterFirstTick(*engine.scene());
            engine.Tick();
            // Drops anything written so far, so that the parser sees a single JSON object.
            out.str("");
            trace.WriteTick(engine);
        }
        nlohmann::json tick = nlohmann::json::parse(out.str());
        for (const char* base : {"frame", "time", "timescale", "scene"}) {
            tick.erase(base);
        }
        EXPECT_EQ(tick, c.fields);
    }
}

}  // namespace
}  // namespace quiver::engine
