/*
 * Keeps a UI node's local position in step with its anchors and turns its rectangle into screen
 * pixels. Layout is brought up to date on demand: Awake, setting a position, and asking for the
 * anchored position or the screen rectangle all end in PlaceIn, which compares stored values with
 * current ones. That is why const methods may move nodes and the stored state is mutable. Size and
 * ScreenScale only read.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"

namespace quiver::engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::Awake() {
    Place();
}

Vec2 RectTransform::CurrentAnchoredPosition() const {
    if (IsCanvasRoot()) {
        return Vec2(0.0f);
    }
    Place();
    return LocalXY() - reference_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    Place();
}

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = node().GetComponent<Canvas>()) {
        return canvas->Size();
    }
    return SizeIn(ParentRectOf());
}

PixelRect RectTransform::ScreenRect() const {
    Vec2 low;
    Vec2 high;
    Chain chain;
    if (const Canvas* own = node().GetComponent<Canvas>()) {
        const Vec2 size = own->Size();
        low = -0.5f * size;
        high = 0.5f * size;
        chain.canvas = own;
    } else {
        // Ancestors are placed before this node, since the walk below reads their local positions.
        chain = PlaceDownTo(node());
        PlaceIn(chain.parent);
        const Vec2 size = SizeIn(chain.parent);
        // Corners are measured from the pivot: width 100 with pivot 0.25 runs from -25 to 75.
        low = -pivot * size;
        high = (Vec2(1.0f) - pivot) * size;
    }
    const Node* top = chain.canvas != nullptr ? &chain.canvas->node() : nullptr;
    // Each pass takes the corners from one node's space into its parent's. The canvas node itself
    // is left out; without a canvas the walk includes the scene root.
    for (const Node* current = &node(); current != top; current = current->parent()) {
        const Vec3 scale = current->LocalScale();
        const Vec3 offset = current->LocalPosition();
        low = Vec2(offset) + Vec2(scale) * low;
        high = Vec2(offset) + Vec2(scale) * high;
    }
    if (chain.canvas != nullptr) {
        low = chain.canvas->ToScreen(low);
        high = chain.canvas->ToScreen(high);
    } else {
        // Not under a canvas: laid out as if the scene root were one.
        const Vec2 center(Input::ScreenWidth() * 0.5f, Input::ScreenHeight() * 0.5f);
        const float scale = Canvas::ScaleFor(Input::ScreenWidth(), Input::ScreenHeight());
        low = center + low * scale;
        high = center + high * scale;
    }
    // A negative scale swaps the corners, and PixelRect::Contains needs min below max.
    return PixelRect{glm::min(low, high), glm::max(low, high)};
}

Vec2 RectTransform::ScreenScale() const {
    Vec2 scale(1.0f);
    for (const Node* current = &node(); current != nullptr; current = current->parent()) {
        // Tested before the scale is multiplied in, so the canvas node's own scale does not count,
        // as in ScreenRect.
        if (const Canvas* canvas = current->GetComponent<Canvas>()) {
            return scale * canvas->ScaleFactor();
        }
        scale *= glm::abs(Vec2(current->LocalScale()));
    }
    return scale * Canvas::ScaleFor(Input::ScreenWidth(), Input::ScreenHeight());
}

RectTransform::ParentRect RectTransform::ParentRectOf() const {
    const Node* parent = node().parent();
    if (parent == nullptr) {
        return ParentRect{};
    }
    // The canvas comes first, so a RectTransform on the same node does not decide the size.
    if (const Canvas* canvas = parent->GetComponent<Canvas>()) {
        return ParentRect{canvas->Size(), Vec2(0.5f)};
    }
    if (const auto* layout = parent->GetComponent<RectTransform>()) {
        return ParentRect{layout->Size(), layout->pivot};
    }
    // A plain node as parent: a rectangle of no size at its origin.
    return ParentRect{};
}

RectTransform::Chain RectTransform::PlaceDownTo(const Node& node) {
    const Node* parent = node.parent();
    if (parent == nullptr) {
        return Chain{};
    }
    if (const Canvas* canvas = parent->GetComponent<Canvas>()) {
        return Chain{ParentRect{canvas->Size(), Vec2(0.5f)}, canvas};
    }
    // On return `chain.parent` is the rectangle around `parent`, not yet the parent's own. Both
    // calls below need it that way before it is replaced.
    Chain chain = PlaceDownTo(*parent);
    const auto* layout = parent->GetComponent<RectTransform>();
    if (layout == nullptr) {
        // A plain node as parent: a rectangle of no size at its origin.
        chain.parent = ParentRect{};
        return chain;
    }
    layout->PlaceIn(chain.parent);
    chain.parent = ParentRect{layout->SizeIn(chain.parent), layout->pivot};
    return chain;
}

// Anchors 0 to 1 in a parent 1080 wide with a `sizeDelta` of -40 give 1040. Equal anchors leave
// `sizeDelta` alone as the size.
Vec2 RectTransform::SizeIn(const ParentRect& parent) const {
    return (anchorMax - anchorMin) * parent.size + sizeDelta;
}

// In a parent 1080 wide with pivot 0.5, both anchors at 1 give 540, the right edge. Anchors 0 to 1
// with this pivot at 0 give -540, the left edge.
Vec2 RectTransform::AnchorReference(const ParentRect& parent) const {
    const Vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
    return (anchor - parent.pivot) * parent.size;
}

void RectTransform::Place() const {
    if (IsCanvasRoot()) {
        return;
    }
    PlaceIn(ParentRectOf());
}

void RectTransform::PlaceIn(const ParentRect& parent) const {
    const Vec2 reference = AnchorReference(parent);
    // `placed_` makes the first call apply even an `anchoredPosition` of zero, which equals the
    // initial `appliedAnchored_`.
    if (!placed_ || anchoredPosition != appliedAnchored_) {
        placed_ = true;
        appliedAnchored_ = anchoredPosition;
        reference_ = reference;
        SetLocalXY(anchoredPosition + reference);
        return;
    }
    if (reference != reference_) {
        // Taken from the live position before `reference_` changes, so a tween's offset survives:
        // a node at 130 with reference 100 goes to 180 when the reference becomes 150.
        const Vec2 anchored = LocalXY() - reference_;
        reference_ = reference;
        SetLocalXY(anchored + reference);
    }
}

Vec2 RectTransform::LocalXY() const {
    return Vec2(node().LocalPosition());
}

void RectTransform::SetLocalXY(Vec2 xy) const {
    const Vec3 local = node().LocalPosition();
    // Layout works in x and y only and leaves z as it was.
    node().SetLocalPosition(Vec3(xy, local.z));
}

bool RectTransform::IsCanvasRoot() const {
    return node().GetComponent<Canvas>() != nullptr;
}

}  // namespace quiver::engine
