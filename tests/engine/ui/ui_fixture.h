/*
 * Sets up a running engine with one scene and one canvas for UI tests, and supplies components
 * that record what buttons and the pointer do. A test adds nodes with AddRect or AddButton, ties a
 * button to a UiProbe method with Bind, then queues input and ticks the engine. What arrived is
 * read afterwards from the public fields of UiProbe or PointerRecorder. Types and input are
 * reached through static calls, so process state is reset around each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/type_registry.h"
#include "engine/process_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace quiver::testing {

/// A component with methods for buttons to call, one per kind of argument.
class UiProbe : public engine::Component {
  public:
    int calls = 0;
    int lastInt = 0;
    float lastFloat = 0.0f;
    bool lastBool = false;
    std::string lastText;

    void Hit() { ++calls; }
    void TakeInt(int value) { ++calls, lastInt = value; }
    void TakeFloat(float value) { ++calls, lastFloat = value; }
    void TakeBool(bool value) { ++calls, lastBool = value; }
    void TakeText(const std::string& value) { ++calls, lastText = value; }
    // Leaves `calls` alone, so a test checks the parent's active state instead. The probe's node
    // must have a parent.
    void HideParent() { node().parent()->SetActive(false); }

    // Bindings name these methods by string, so a name changed here must change in the tests that
    // bind it.
    static void Describe(engine::TypeBuilder<UiProbe>& t) {
        t.Method("Hit", &UiProbe::Hit);
        t.Method("TakeInt", &UiProbe::TakeInt);
        t.Method("TakeFloat", &UiProbe::TakeFloat);
        t.Method("TakeBool", &UiProbe::TakeBool);
        t.Method("TakeText", &UiProbe::TakeText);
        t.Method("HideParent", &UiProbe::HideParent);
    }
};

/// Keeps every pointer event it is sent.
class PointerRecorder : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
  public:
    // Events are copied, so they can be read after the tick that sent them. The order between
    // clicks, drags and ends is not kept.
    void OnPointerClick(const engine::PointerEvent& event) override { clicks.push_back(event); }
    void OnDrag(const engine::PointerEvent& event) override { drags.push_back(event); }
    void OnEndDrag(const engine::PointerEvent& event) override { ends.push_back(event); }

    std::vector<engine::PointerEvent> clicks;
    std::vector<engine::PointerEvent> drags;
    std::vector<engine::PointerEvent> ends;
};

/// A running scene holding one canvas, on a 1080 x 1920 screen.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture()
        : engine([](const std::string& name) { return std::make_unique<engine::Scene>(name); }) {
        // Comes before the registrations and the scene, so the reset cannot undo them.
        engine::ResetProcessState();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Add<UiProbe>("UiProbe");
        engine.LoadNow("T");
        canvas = scene().CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The body runs before members are destroyed, so the engine still exists during this reset.
    ~UiFixture() override { engine::ResetProcessState(); }

    engine::Scene& scene() { return *engine.scene(); }

    /// A UI node with a RectTransform; anchors, pivot and size after Unity's conventions.
    engine::Node* AddRect(engine::Node* parent, const std::string& name, engine::Vec2 anchorMin,
                          engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 sizeDelta,
                          engine::Vec2 anchored) {
        engine::Node* node = scene().CreateNode(name, parent);
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->sizeDelta = sizeDelta;
        rect->anchoredPosition = anchored;
        return node;
    }
    /// A centred square button with an image, `size` canvas units wide, at `center`.
    engine::Button* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 center,
                              float size) {
        // With both anchors at the parent's middle, `center` is an offset from there and `size`
        // the full side: size 100 at {0, 200} spans -50 to 50 across and 150 to 250 along y.
        engine::Node* node =
            AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, center);
        node->AddComponent<engine::Image>();
        return node->AddComponent<engine::Button>();
    }
    void Bind(engine::Button* button, UiProbe* probe, const std::string& method) {
        engine::ButtonBinding binding;
        binding.target = &probe->node();
        // Must equal the name the constructor registers the type under.
        binding.component = "UiProbe";
        binding.method = method;
        // Appends, so binding a button twice leaves two entries in onClick.
        button->onClick.push_back(binding);
    }
    /// Down, then up one tick later, at the same screen point.
    void Tap(engine::Vec2 screen) {
        engine::Input::QueueDown(screen);
        engine.Tick();
        engine::Input::QueueUp(screen);
        engine.Tick();
    }

    engine::Engine engine;
    engine::Node* canvas = nullptr;
};

}  // namespace quiver::testing
