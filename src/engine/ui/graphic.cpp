/*
 * Gives a graphic's screen rectangle, scale, final colour and pointer test, reading the geometry
 * from its node's RectTransform at each call.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine {

PixelRect Graphic::ScreenRect() const {
    const auto* layout = node().GetComponent<RectTransform>();
    return layout != nullptr ? layout->ScreenRect() : PixelRect{};
}

float Graphic::PixelScale() const {
    const auto* layout = node().GetComponent<RectTransform>();
    if (layout == nullptr) {
        return 0.0f;
    }
    const Vec2 scale = layout->ScreenScale();
    // With uneven scales the smaller counts: 2 by 0.5 gives 0.5, so text and corners follow the
    // tighter axis.
    return std::min(scale.x, scale.y);
}

Color Graphic::DrawColor() const {
    return Color{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

bool Graphic::CatchesPointer(Vec2 screenPosition) const {
    return raycastTarget && IsLive() && ScreenRect().Contains(screenPosition);
}

}  // namespace quiver::engine
