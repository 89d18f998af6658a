#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button_binding.h"
#include "engine/ui/pointer_handlers.h"

namespace quiver::engine {

/// A tappable control: a click runs its `onClick` bindings in order. A button that is not
/// interactable, or whose component is disabled, swallows the tap and does nothing. A tap counts
/// only when its press began on the button while it was showing, so a finger already down when
/// a panel appears cannot land on one of its buttons. While held it lays `pressTint` over the
/// Graphic on its node (white for no tint).
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    Color pressTint{0.8f, 0.8f, 0.8f, 1.0f};

    /// Runs the bindings, as a tap does, when the button is live and interactable.
    void Click();
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Button>& t);

  private:
    void SetPressed(bool pressed);

    bool pressed_ = false;
    bool pressBeganShowing_ = false;
};

}  // namespace quiver::engine
