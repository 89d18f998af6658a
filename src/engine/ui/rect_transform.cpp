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
    return (anchorMax - anchorMin) * ParentRectOf().size + sizeDelta;
}

PixelRect RectTransform::ScreenRect() const {
    const Vec2 size = Size();
    Vec2 low = -pivot * size;
    Vec2 high = (Vec2(1.0f) - pivot) * size;
    if (IsCanvasRoot()) {
        low = -0.5f * size;
        high = 0.5f * size;
    }
    const Node* current = &node();
    for (; current != nullptr; current = current->parent()) {
        if (const Canvas* canvas = current->GetComponent<Canvas>()) {
            low = canvas->ToScreen(low);
            high = canvas->ToScreen(high);
            break;
        }
        if (const auto* layout = current->GetComponent<RectTransform>()) {
            layout->Place();
        }
        const Vec3 scale = current->LocalScale();
        const Vec3 offset = current->LocalPosition();
        low = Vec2(offset) + Vec2(scale) * low;
        high = Vec2(offset) + Vec2(scale) * high;
    }
    if (current == nullptr) {
        // Not under a canvas: laid out as if the scene root were one.
        const Vec2 center(Input::ScreenWidth() * 0.5f, Input::ScreenHeight() * 0.5f);
        const float scale = Canvas::ScaleFor(Input::ScreenWidth(), Input::ScreenHeight());
        low = center + low * scale;
        high = center + high * scale;
    }
    return PixelRect{glm::min(low, high), glm::max(low, high)};
}

Vec2 RectTransform::ScreenScale() const {
    Vec2 scale(1.0f);
    for (const Node* current = &node(); current != nullptr; current = current->parent()) {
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
    if (const Canvas* canvas = parent->GetComponent<Canvas>()) {
        return ParentRect{canvas->Size(), Vec2(0.5f)};
    }
    if (const auto* layout = parent->GetComponent<RectTransform>()) {
        return ParentRect{layout->Size(), layout->pivot};
    }
    // A plain node as parent: a rectangle of no size at its origin.
    return ParentRect{};
}

Vec2 RectTransform::AnchorReference(const ParentRect& parent) const {
    const Vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
    return (anchor - parent.pivot) * parent.size;
}

void RectTransform::Place() const {
    if (IsCanvasRoot()) {
        return;
    }
    const Vec2 reference = AnchorReference(ParentRectOf());
    if (!placed_ || anchoredPosition != appliedAnchored_) {
        placed_ = true;
        appliedAnchored_ = anchoredPosition;
        reference_ = reference;
        SetLocalXY(anchoredPosition + reference);
        return;
    }
    if (reference != reference_) {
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
    node().SetLocalPosition(Vec3(xy, local.z));
}

bool RectTransform::IsCanvasRoot() const {
    return node().GetComponent<Canvas>() != nullptr;
}

}  // namespace quiver::engine
