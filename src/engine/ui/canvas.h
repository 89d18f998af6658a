#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

class Graphic;
class Node;

/// The root of a UI tree. Its subtree is laid out on a 1080 x 1920 reference canvas and drawn
/// over the screen's safe area (the whole screen less the insets Input::SafeInsets gives for a
/// notch or a home bar), scaled by one factor: the smaller of safe width / 1080 and safe
/// height / 1920. That matches the width on phones taller than 9:16 (the extra height goes to
/// the anchors, so 9:16 to 9:21 all lay out) and the height on wider screens, so the reference
/// layout always fits and nothing anchored to an edge sits under a notch.
/// The canvas node's own transform is not used: its centre is the safe area's centre.
/// Canvases draw by `sortOrder`, lowest first, on one scale with the cameras' depth: a canvas
/// draws after every camera whose depth is at most its sort order and before the others, so a
/// page can sit behind a 3D model and a pop-up in front of both. Equal sort orders draw in
/// scene order. A canvas inside another canvas's tree draws with that tree and its own sort
/// order is not used. The pointer reaches the canvas drawn last first.
class Canvas final : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    static void Describe(TypeBuilder<Canvas>& t);

    /// Makes sure the scene has an EventSystem.
    void Awake() override;

    /// Screen pixels per canvas unit for a screen of this size.
    static float ScaleFor(int screenWidth, int screenHeight);
    /// Screen pixels per canvas unit on the current screen's safe area.
    float ScaleFactor() const;
    /// The canvas rectangle in canvas units: the safe area divided by the scale factor.
    Vec2 Size() const;
    /// A point in the canvas node's space (origin at the canvas centre) in screen pixels.
    Vec2 ToScreen(Vec2 canvasPoint) const;

    /// The canvas on `node` or the nearest ancestor, or nullptr.
    static Canvas* Of(const Node& node);
    /// Whether an ancestor carries a canvas too, so that this one draws as part of it.
    bool IsNested() const;
    /// The live graphics of this canvas in draw order (scene order: later ones on top).
    /// Clears `out` first; reserve it once to keep drawing free of allocation.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    int sortOrder = 0;
};

}  // namespace quiver::engine
