#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/ui/pixel_rect.h"

namespace quiver::engine {

class Canvas;

/// The layout of a UI node inside its parent's rectangle, in canvas units.
///
/// The node's local position is where its pivot sits, measured from the parent's pivot; that is
/// the one source of truth, so position tweens and anchored-position tweens both work. The
/// anchored position is the same point measured from the anchor reference: the anchors'
/// corners in the parent rectangle, blended by the pivot.
///
/// `anchoredPosition` is the placement written in the scene (or assigned by code): whenever it
/// holds a new value, the node moves there. When the anchor reference moves (other anchors, a
/// resized parent or screen), the node moves with it and keeps its anchored position.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f};  // in 0..1 of the parent's rectangle
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};  // in 0..1 of this rectangle
    Vec2 sizeDelta{100.0f};
    Vec2 anchoredPosition{0.0f};

    void Awake() override;

    /// Where the pivot sits now, measured from the anchor reference: read from the node's local
    /// position, so it follows a position tween that `anchoredPosition` knows nothing of.
    Vec2 CurrentAnchoredPosition() const;
    /// Moves the node so that its pivot sits `position` away from the anchor reference.
    void SetAnchoredPosition(Vec2 position);
    /// Width and height in this node's local units: the anchors' span of the parent plus
    /// `sizeDelta`. On the canvas node, the canvas size.
    Vec2 Size() const;
    /// The rectangle on screen in pixels, after every local scale up to the canvas and the
    /// canvas scale. Rotation is not applied; UI rectangles stay axis-aligned.
    PixelRect ScreenRect() const;
    /// Screen pixels per local unit of this node, along x and y.
    Vec2 ScreenScale() const;

    static void Describe(TypeBuilder<RectTransform>& t);

  private:
    struct ParentRect {
        Vec2 size{0.0f};
        Vec2 pivot{0.5f};
    };

    /// The parent's rectangle as a layout below it sees it, and the canvas above, if any.
    struct Chain {
        ParentRect parent;
        const Canvas* canvas = nullptr;
    };

    ParentRect ParentRectOf() const;
    /// Places every layout above `node` up to its canvas, from the top down, and gives the
    /// rectangle of `node`'s parent: each size is found once, not once for every node below.
    static Chain PlaceDownTo(const Node& node);
    Vec2 SizeIn(const ParentRect& parent) const;
    /// The anchor reference in the parent's space (origin at the parent's pivot).
    Vec2 AnchorReference(const ParentRect& parent) const;
    /// Applies a new `anchoredPosition` and follows a moved anchor reference.
    void Place() const;
    void PlaceIn(const ParentRect& parent) const;
    Vec2 LocalXY() const;
    void SetLocalXY(Vec2 xy) const;
    bool IsCanvasRoot() const;

    mutable bool placed_ = false;
    mutable Vec2 appliedAnchored_{0.0f};
    mutable Vec2 reference_{0.0f};
};

}  // namespace quiver::engine
