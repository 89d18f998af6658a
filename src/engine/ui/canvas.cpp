/*
 * Maps canvas units to screen pixels inside the safe area and gathers the graphics below a canvas.
 * Scale, size and point conversion all start from CurrentSafeRect, which reads the screen size and
 * insets anew at each call, so a resize or rotation needs no notification. The canvas origin is
 * the centre of the safe area.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace quiver::engine {
namespace {

// Walks depth first, a node's own graphics before those of its children, and skips an inactive
// child with its whole subtree. It does not stop at a nested canvas, so the outer one collects
// those graphics too.
void CollectLive(const Node& node, std::vector<Graphic*>& out) {
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->IsLive()) {
            out.push_back(graphic);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node* child = node.Child(i);
        if (child->ActiveInScene()) {
            CollectLive(*child, out);
        }
    }
}

/// The part of the screen clear of notches and home bars, in pixels from the bottom-left.
struct SafeRect {
    Vec2 low;
    Vec2 size;
};

SafeRect CurrentSafeRect() {
    const Vec2 screen(static_cast<float>(Input::ScreenWidth()),
                      static_cast<float>(Input::ScreenHeight()));
    const ScreenInsets insets = Input::SafeInsets();
    // Negative insets count as zero. A 1000x2000 screen with 40 at the bottom and 100 at the top
    // gives low (0, 40) and size (1000, 1860).
    const Vec2 low(static_cast<float>(std::max(insets.left, 0)),
                   static_cast<float>(std::max(insets.bottom, 0)));
    const Vec2 high = screen - Vec2(static_cast<float>(std::max(insets.right, 0)),
                                    static_cast<float>(std::max(insets.top, 0)));
    // Insets that leave no room would fold the whole UI to nothing; the full screen serves.
    if (high.x <= low.x || high.y <= low.y) {
        return {Vec2(0.0f), screen};
    }
    return {low, high - low};
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortOrder", &Canvas::sortOrder);
}

void Canvas::Awake() {
    scene().System<EventSystem>().SetScene(scene());
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) {
    // The smaller ratio wins, so the whole reference area fits. With half the reference width and
    // a third of its height, the scale is 1/3.
    const float scale = std::min(static_cast<float>(screenWidth) / kReferenceWidth,
                                 static_cast<float>(screenHeight) / kReferenceHeight);
    // A zero-sized window must not turn every rectangle into NaN.
    return scale > 0.0f ? scale : 1.0f;
}

float Canvas::ScaleFactor() const {
    const Vec2 safe = CurrentSafeRect().size;
    return ScaleFor(static_cast<int>(safe.x), static_cast<int>(safe.y));
}

Vec2 Canvas::Size() const {
    // The tighter axis comes out at its reference length and the other at least as long: in the
    // case of 1/2 and 1/3, the width is 1.5 times the reference.
    return CurrentSafeRect().size / ScaleFactor();
}

Vec2 Canvas::ToScreen(Vec2 canvasPoint) const {
    const SafeRect safe = CurrentSafeRect();
    // With low (0, 40) and size (1000, 1860), canvas point (0, 0) lands on pixel (500, 970).
    return safe.low + safe.size * 0.5f + canvasPoint * ScaleFactor();
}

// Returns the nearest canvas, starting with `node` itself.
Canvas* Canvas::Of(const Node& node) {
    for (const Node* current = &node; current != nullptr; current = current->parent()) {
        if (auto* canvas = current->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

bool Canvas::IsNested() const {
    const Node* parent = node().parent();
    // The search starts at the parent, since from this node it would find a canvas at once.
    return parent != nullptr && Of(*parent) != nullptr;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    // CollectLive does not test the node it starts from, so that is done here; a canvas that is
    // not live yields an empty list.
    if (IsLive()) {
        CollectLive(node(), out);
    }
}

}  // namespace quiver::engine
