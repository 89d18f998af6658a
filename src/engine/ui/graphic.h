#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/pixel_rect.h"

namespace quiver::engine {

/// What the UI draws: a coloured rectangle of its node's RectTransform. Graphics are drawn in
/// scene order, later ones on top; a raycast target also catches the pointer for the
/// EventSystem.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    /// The node's rectangle in screen pixels; empty without a RectTransform.
    PixelRect ScreenRect() const;
    /// Screen pixels per canvas unit at this node (the canvas scale times the local scales).
    float PixelScale() const;
    /// `color` times the tint a pressed button lays over it.
    Color DrawColor() const;
    void SetTint(const Color& tint) { tint_ = tint; }
    /// Live, marked as a raycast target and with a rectangle that holds the point.
    bool CatchesPointer(Vec2 screenPosition) const;

  protected:
    template <typename T>
    static void DescribeGraphic(TypeBuilder<T>& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
    }

  private:
    Color tint_;
};

}  // namespace quiver::engine
