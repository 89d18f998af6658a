/*
 * Turns each tick's pointer input into down, up, click, drag and end-of-drag calls on UI
 * components. A press hit-tests the scene and stores one handler per kind of event; Move and
 * Release then send to those stored handlers, wherever the pointer has gone since. Only the click
 * hit-tests again, at the release. Hit tests search the tree of `scene_`, which Step sets before
 * it handles input.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine {
namespace {

// A graphic is settled by its own test. A button that is not a graphic needs a RectTransform on
// its node, and without one it catches nothing.
bool CatchesPointer(const Component& component, Vec2 position) {
    if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
        return graphic->CatchesPointer(position);
    }
    if (dynamic_cast<const Button*>(&component) != nullptr && component.IsLive()) {
        const auto* layout = component.node().GetComponent<RectTransform>();
        return layout != nullptr && layout->ScreenRect().Contains(position);
    }
    return false;
}

/// The pointer target found so far and the sort order of the canvas it is drawn in.
struct Topmost {
    Node* node = nullptr;
    int sortOrder = 0;
};

/// Walks in scene order, so among canvases of one sort order the later one wins, as it is
/// drawn later. `canvas` is the outermost canvas above `node`, whose sort order counts.
void FindTopmost(Node& node, Vec2 position, const Canvas* canvas, Topmost& topmost) {
    // Once found, the outermost canvas is passed down unchanged, so the sort order of a nested
    // canvas has no effect here.
    if (canvas == nullptr) {
        canvas = node.GetComponent<Canvas>();
    }
    const int sortOrder = canvas != nullptr ? canvas->sortOrder : 0;
    for (const auto& component : node.components()) {
        if (CatchesPointer(*component, position)) {
            // The first target is taken whatever its order, so a negative order can win. After
            // that `>=` lets later ones win ties: orders 0, 5, 0, 5 in scene order end on the
            // fourth.
            if (topmost.node == nullptr || sortOrder >= topmost.sortOrder) {
                topmost = {&node, sortOrder};
            }
            // One catching component settles the node, but its children are still searched: drawn
            // over it at the same order, they replace it.
            break;
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (child->ActiveInScene()) {
            FindTopmost(*child, position, canvas, topmost);
        }
    }
}

/// The first handler of kind H from `node` up; nullptr when the first node carrying one has it
/// switched off.
template <typename H>
Component* FindHandler(Node* node) {
    for (; node != nullptr; node = node->parent()) {
        bool carries = false;
        for (const auto& component : node->components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr) {
                if (component->IsLive()) {
                    return component.get();
                }
                // The loop goes on, as a later live component on this node may still take the
                // event.
                carries = true;
            }
        }
        if (carries) {
            return nullptr;
        }
    }
    return nullptr;
}

// The handle is resolved at delivery, so a handler switched off since the press is skipped. It
// must come from FindHandler with the same H, because the cast result is used without a test.
template <typename H>
void Send(const Handle<Component>& handler, void (H::*deliver)(const PointerEvent&),
          const PointerEvent& event) {
    Component* component = handler.Get();
    if (component != nullptr && component->IsLive()) {
        (dynamic_cast<H*>(component)->*deliver)(event);
    }
}

const Node* NodeOf(const Handle<Component>& handler) {
    const Component* component = handler.Get();
    return component != nullptr ? &component->node() : nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? scene->FindSystem<EventSystem>() : nullptr;
}

void EventSystem::Step(Scene& scene) {
    scene_ = &scene;
    const Vec2 position = Input::PointerPosition();
    if (Input::PointerWentDown()) {
        // A new press while one is still followed closes the old one first, at its last known
        // position, before Press overwrites the handlers.
        if (pressing_) {
            Release(lastPosition_);
        }
        Press(position);
    }
    if (!pressing_) {
        return;
    }
    // A tap that goes down and up within one tick is pressed and released in the same Step. The
    // held test also ends a press for which no up was reported.
    if (Input::PointerWentUp() || !Input::PointerHeld()) {
        Release(position);
    } else if (position != lastPosition_) {
        Move(position);
    }
}

bool EventSystem::IsPointerOverUI() const {
    // Asked by game code any number of times a tick; the tree is searched once.
    if (overUiFrame_ != Time::FrameCount()) {
        overUiFrame_ = Time::FrameCount();
        overUi_ = TopmostTarget(Input::PointerPosition()) != nullptr;
    }
    return overUi_;
}

Node* EventSystem::TopmostTarget(Vec2 screenPosition) const {
    Topmost topmost;
    if (scene_ != nullptr) {
        FindTopmost(scene_->root(), screenPosition, nullptr, topmost);
    }
    return topmost.node;
}

// Each kind climbs on its own, so a click may go to a button and the drag to a parent. All are
// looked up before the down event is sent, so its handler cannot change the choice by altering the
// tree.
void EventSystem::Press(Vec2 position) {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = position;
    lastPosition_ = position;
    Node* hit = TopmostTarget(position);
    downHandler_ = FindHandler<PointerDownHandler>(hit);
    upHandler_ = FindHandler<PointerUpHandler>(hit);
    clickHandler_ = FindHandler<PointerClickHandler>(hit);
    dragHandler_ = FindHandler<DragHandler>(hit);
    endDragHandler_ = FindHandler<EndDragHandler>(hit);
    Send(downHandler_, &PointerDownHandler::OnPointerDown,
         PointerEvent{position, position, Vec2(0.0f)});
}

void EventSystem::Move(Vec2 position) {
    const PointerEvent event{pressPosition_, position, position - lastPosition_};
    // Updated even below the threshold, so deltas are per step. Pressed at x = 100, then moved to
    // 106 and 112, the first OnDrag comes at 112 with a delta of 6, not 12.
    lastPosition_ = position;
    if (!dragging_) {
        const bool wantsDrag = dragHandler_ || endDragHandler_;
        if (!wantsDrag || glm::distance(position, pressPosition_) < kDragThreshold) {
            return;
        }
        dragging_ = true;
        if (NodeOf(dragHandler_) != NodeOf(clickHandler_)) {
            CancelClick(event);
        }
    }
    Send(dragHandler_, &DragHandler::OnDrag, event);
}

void EventSystem::Release(Vec2 position) {
    // A flick can move and lift within one tick; its last stretch is still a drag.
    if (position != lastPosition_) {
        Move(position);
    }
    const PointerEvent event{pressPosition_, position, Vec2(0.0f)};
    Send(upHandler_, &PointerUpHandler::OnPointerUp, event);
    // The hit test runs after OnPointerUp, so it sees changes that handler made to the tree. After
    // CancelClick the handle is empty and no click follows.
    if (clickHandler_ &&
        FindHandler<PointerClickHandler>(TopmostTarget(position)) == clickHandler_.Get()) {
        Send(clickHandler_, &PointerClickHandler::OnPointerClick, event);
    }
    if (dragging_) {
        Send(endDragHandler_, &EndDragHandler::OnEndDrag, event);
    }
    EndPress();
}

void EventSystem::CancelClick(const PointerEvent& event) {
    // The pressed handler gets its up event early, and the reset keeps Release from sending it a
    // second one.
    Send(upHandler_, &PointerUpHandler::OnPointerUp, event);
    upHandler_.Reset();
    clickHandler_.Reset();
}

void EventSystem::EndPress() {
    pressing_ = false;
    dragging_ = false;
    downHandler_.Reset();
    upHandler_.Reset();
    clickHandler_.Reset();
    dragHandler_.Reset();
    endDragHandler_.Reset();
}

}  // namespace quiver::engine
