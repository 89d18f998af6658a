#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace quiver::engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
    t.Field("pressTint", &Button::pressTint);
    t.Method("Click", &Button::Click);
}

void Button::Click() {
    if (!IsLive() || !interactable) {
        return;
    }
    // Every binding of the tap runs, even when an earlier one hides the button's own page
    // (a continue button that closes its screen and opens the next).
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        onClick[i].Invoke(node());
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    pressBeganShowing_ = true;
    SetPressed(interactable);
}

void Button::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (pressBeganShowing_) {
        Click();
    }
    pressBeganShowing_ = false;
}

void Button::OnEnable() {
    pressBeganShowing_ = false;
}

void Button::OnDisable() {
    pressBeganShowing_ = false;
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (auto* graphic = node().GetComponent<Graphic>()) {
        graphic->SetTint(pressed ? pressTint : Color{});
    }
}

}  // namespace quiver::engine
