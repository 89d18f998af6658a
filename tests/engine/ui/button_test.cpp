/*
 * Drives a button's click bindings from JSON text to the methods they call. The text goes through
 * FieldCodec with a SceneReadContext, which ties target paths to nodes of the fixture's scene, and
 * the resulting list becomes the button's onClick. A click then comes either straight from Click
 * or from queued touches that take effect in engine ticks. One probe records the calls and the
 * last arguments, and its count adds up until a test resets it, so some expectations are running
 * totals.
 */
#include "engine/ui/button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button_trace.h"
#include "engine/ui/image.h"
#include "support/trace_fields.h"
#include "ui_fixture.h"

namespace quiver::testing {
namespace {

using engine::Button;
using engine::ButtonBinding;
using engine::FieldCodec;
using engine::Json;

/// Reads scene values the way the loader does, binding references against one scene.
class SceneReadContext : public engine::ReadContext {
  public:
    explicit SceneReadContext(engine::Scene& scene) : scene_(scene) {}

    [[noreturn]] void Fail(std::string_view expected) const override {
        throw engine::SceneError(path_ + ": expected " + std::string(expected));
    }
    void PushPath(std::string_view step) override { path_ += "/" + std::string(step); }
    // Cuts the path at its last slash, so "/0/target" goes back to "/0". Each pop needs an earlier
    // push: on an empty path rfind gives npos and erase throws.
    void PopPath() override { path_.erase(path_.rfind('/')); }
    // Binds at once instead of after the whole scene is read, so the target nodes must exist
    // before Read is called. The leading "@" is dropped and the path ends before a "#"; without
    // one the count is huge and substr stops at the end, so "@/Probe" gives "/Probe".
    void DeferReference(std::string reference, Binder binder) override {
        const auto hash = reference.find('#');
        engine::Node* node = scene_.FindPath(reference.substr(1, hash - 1));
        ASSERT_NE(node, nullptr) << reference;
        std::string expected;
        EXPECT_TRUE(binder(*node, nullptr, expected)) << expected;
    }

  private:
    engine::Scene& scene_;
    std::string path_;
};

class ButtonTest : public UiFixture {
  protected:
    std::vector<ButtonBinding> Read(const char* text) {
        std::vector<ButtonBinding> bindings;
        SceneReadContext context(scene());
        FieldCodec<std::vector<ButtonBinding>>::Read(Json::parse(text), bindings, context);
        return bindings;
    }
    // Replaces the whole binding list, so bindings from an earlier call do not run again, and
    // clicks without going through pointer input.
    void ClickWith(const char* bindings) {
        button->onClick = Read(bindings);
        button->Click();
    }

    // Members are set up after the UiFixture base and in this order, so the scene and the canvas
    // are ready for both of them.
    UiProbe* probe = scene().CreateNode("Probe")->AddComponent<UiProbe>();
    Button* button = AddButton(canvas, "Button", {0, 0}, 200);
};

TEST_F(ButtonTest, BindingsPassTheirArgumentToTheMethod) {
    ClickWith(R"([{ "target": "@/Probe", "component": "UiProbe", "method": "Hit" },
                  { "target": "@/Probe", "component": "UiProbe", "method": "TakeInt", "argument": 3 },
                  { "target": "@/Probe", "component": "UiProbe", "method": "TakeFloat", "argument": 2.5 },
                  { "target": "@/Probe", "component": "UiProbe", "method": "TakeBool", "argument": true },
                  { "target": "@/Probe", "component": "UiProbe", "method": "TakeText", "argument": "LEVEL-1" }])");
    EXPECT_EQ(probe->calls, 5);
    EXPECT_EQ(probe->lastInt, 3);
    EXPECT_FLOAT_EQ(probe->lastFloat, 2.5f);
    EXPECT_TRUE(probe->lastBool);
    EXPECT_EQ(probe->lastText, "LEVEL-1");

    // An integer widens to a number; a missing argument is the parameter's default.
    ClickWith(
        R"([{ "target": "@/Probe", "component": "UiProbe", "method": "TakeFloat", "argument": 4 },
                  { "target": "@/Probe", "component": "UiProbe", "method": "TakeBool" }])");
    EXPECT_EQ(probe->calls, 7);
    EXPECT_FLOAT_EQ(probe->lastFloat, 4.0f);
    // The first click left this true, so false here shows that the default was really passed and
    // the call was not skipped.
    EXPECT_FALSE(probe->lastBool);
}

TEST_F(ButtonTest, ABrokenBindingLogsOneLineAndTheOthersStillRun) {
    // In order: an unknown method, an unknown component type, a node without that component, an
    // argument of the wrong type, and no target at all.
    const char* broken[] = {
        R"({ "target": "@/Probe", "component": "UiProbe", "method": "Missing" })",
        R"({ "target": "@/Probe", "component": "NoSuchType", "method": "Hit" })",
        R"({ "target": "@/Canvas", "component": "UiProbe", "method": "Hit" })",
        R"({ "target": "@/Probe", "component": "UiProbe", "method": "TakeInt", "argument": "x" })",
        R"({ "target": null, "component": "UiProbe", "method": "Hit" })",
    };
    for (const char* binding : broken) {
        SCOPED_TRACE(binding);
        // A new sink for each case, so the line count below starts from zero.
        engine::CaptureLogSink log;
        const std::string list =
            std::string("[") + binding +
            R"(, { "target": "@/Probe", "component": "UiProbe", "method": "Hit" }])";
        const int before = probe->calls;
        ClickWith(list.c_str());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("/Canvas/Button"), std::string::npos) << log.lines[0];
        EXPECT_EQ(probe->calls, before + 1);
    }
}

TEST_F(ButtonTest, EveryBindingRunsEvenWhenOneHidesTheButton) {
    engine::Node* page = AddRect(canvas, "Page", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiProbe* hider = scene().CreateNode("Hider", page)->AddComponent<UiProbe>();
    Button* next = AddButton(page, "Next", {0, 0}, 200);
    // The hider sits under the page, so this first binding hides the page along with the button
    // that is still working through its list.
    Bind(next, hider, "HideParent");
    Bind(next, probe, "Hit");
    Tap({540, 960});
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(ButtonTest, ReadsBackWhatItWritesAndRejectsOddArguments) {
    const auto bindings = Read(R"([{ "target": "@/Probe", "component": "UiProbe",
                                    "method": "TakeInt", "argument": 3 }])");
    const Json written = FieldCodec<std::vector<ButtonBinding>>::Write(bindings);
    EXPECT_EQ(written[0]["target"], "@/Probe");
    EXPECT_EQ(written[0]["argument"], 3);
    // An argument that is an array and a key that is not known both fail the read itself, before
    // there is a button to click.
    EXPECT_THROW(Read(R"([{ "method": "Hit", "argument": [1] }])"), engine::SceneError);
    EXPECT_THROW(Read(R"([{ "method": "Hit", "arg": 1 }])"), engine::SceneError);
}

TEST_F(ButtonTest, APressTintsTheButtonsImageUntilRelease) {
    auto* image = button->node().GetComponent<engine::Image>();
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    engine::Input::QueueDown({540, 960});
    engine.Tick();
    // The pressed tint multiplies the image's own colour by 0.8: 1.0 gives 0.8 and 0.5 gives 0.4.
    // The color field keeps its value, which the check after the release relies on.
    EXPECT_FLOAT_EQ(image->DrawColor().r, 0.8f);
    EXPECT_FLOAT_EQ(image->DrawColor().g, 0.4f);
    engine::Input::QueueUp({540, 960});
    engine.Tick();
    EXPECT_EQ(image->DrawColor(), image->color);
}

TEST_F(ButtonTest, OnlyAPressThatBeganOnTheShowingButtonClicksIt) {
    Bind(button, probe, "Hit");
    struct Case {
        const char* name;
        void (*whilePressed)(engine::Node& button);
        bool pressOnButton;
        int clicks;
    };
    const Case cases[] = {
        {"plain tap", [](engine::Node&) {}, true, 1},
        {"button appears under a held finger", [](engine::Node& b) { b.SetActive(true); }, false,
         0},
        {"button hides and shows again",
         [](engine::Node& b) {
             // Hidden and shown with no tick in between, so the next tick finds the button active
             // again. The press must be dropped all the same.
             b.SetActive(false);
             b.SetActive(true);
         },
         true, 0},
    };
    for (const Case& c : cases) {
        probe->calls = 0;
        engine::Node& node = button->node();
        // In the second case the button is hidden when the finger goes down and shown before it
        // lifts, so the release lands on a button that did not get the press.
        node.SetActive(c.pressOnButton);
        engine::Input::QueueDown({540, 960});
        engine.Tick();
        c.whilePressed(node);
        engine.Tick();
        engine::Input::QueueUp({540, 960});
        engine.Tick();
        EXPECT_EQ(probe->calls, c.clicks) << c.name;
        // A full tap afterwards shows that no half-finished press is left behind. The count was
        // reset at the top of the loop, so the total is the case's clicks plus one.
        Tap({540, 960});
        EXPECT_EQ(probe->calls, c.clicks + 1) << c.name << ": the next tap clicks";
    }
}

TEST_F(ButtonTest, TheTraceListsLiveButtonsOnScreenWithWhatTheyCall) {
    button->onClick = Read(R"([{ "target": "@/Probe", "component": "UiProbe", "method": "Hit" },
                               { "target": "@/Probe", "component": "UiProbe",
                                 "method": "TakeInt", "argument": 3 },
                               { "target": "@/Probe", "component": "UiProbe",
                                 "method": "TakeBool", "argument": true }])");
    AddButton(canvas, "Off", {0, 400}, 100)->interactable = false;
    // Its centre is at 540 + 2000 = 2540 pixels across, so its left edge at 2490 lies well past
    // the 1080-pixel screen.
    AddButton(canvas, "Away", {2000, 0}, 100);
    AddButton(canvas, "Hidden", {0, -400}, 100)->node().SetActive(false);
    // A scale of zero leaves a rectangle with no area, so there is nothing on screen to tap
    // although the node is active.
    AddButton(canvas, "Flat", {0, 600}, 100)->node().SetLocalScale({0, 0, 1});
    const Json listed = TraceFields(
        [this](engine::TraceLine& tick) { engine::WriteButtonTrace(scene(), tick); })["buttons"];
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    EXPECT_EQ(listed[0]["path"], "/Canvas/Button");
    // Left, bottom, right and top in pixels: the centre (540, 960) less and plus half of 200.
    EXPECT_EQ(listed[0]["rect"], Json({440.0, 860.0, 640.0, 1060.0}));
    EXPECT_EQ(listed[0]["onclick"],
              Json({"UiProbe.Hit", "UiProbe.TakeInt(3)", "UiProbe.TakeBool(true)"}));
}

}  // namespace
}  // namespace quiver::testing
