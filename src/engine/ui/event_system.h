#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/math/types.h"
#include "engine/ui/pointer_event.h"

namespace quiver::engine {

class Component;
class Node;

/// Turns the pointer into UI events, once a tick after input is sampled and before the
/// per-frame hooks, so a button's action and "pointer went down" are seen in the same tick.
///
/// A press goes to the topmost raycast target under the pointer: the last one in scene order
/// among live graphics marked `raycastTarget` and live buttons. From the node hit, each event
/// climbs to the first node carrying a handler of its kind; a handler there that is disabled
/// takes the event and does nothing, so taps never leak through a switched-off button.
///  - down: at the press; up: at the release, to the handler the press found;
///  - click: at the release, when the release finds the same click handler as the press;
///  - drag: every tick the pointer moves while held, once it is kDragThreshold pixels from the
///    press point; a drag taken by another node than the click handler cancels the click;
///  - end of drag: at the release after a drag.
/// Canvas makes one in every scene that has a UI.
class EventSystem : public SceneSystem {
  public:
    static constexpr float kDragThreshold = 10.0f;  // screen pixels

    Stage stage() const override { return Stage::kInput; }
    void Step(Scene& scene) override;
    void SetScene(Scene& scene) { scene_ = &scene; }

    /// The EventSystem of the running scene, or nullptr.
    static EventSystem* Current();
    /// Whether a raycast target lies under the pointer now.
    bool IsPointerOverUI() const;
    /// The node of the topmost raycast target at a screen position, or nullptr: the one on the
    /// canvas of the highest sort order, the later in scene order among equals.
    Node* TopmostTarget(Vec2 screenPosition) const;
    /// Whether a press is being followed (the pointer went down and is not yet up).
    bool IsPressing() const { return pressing_; }

  private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void CancelClick(const PointerEvent& event);
    void EndPress();

    Scene* scene_ = nullptr;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    Handle<Component> downHandler_;
    Handle<Component> upHandler_;
    Handle<Component> clickHandler_;
    Handle<Component> dragHandler_;
    Handle<Component> endDragHandler_;
    mutable std::int64_t overUiFrame_ = -1;
    mutable bool overUi_ = false;
};

}  // namespace quiver::engine
