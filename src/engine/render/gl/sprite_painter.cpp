/*
 * Turns a sprite name into shapes in a UiBatch. Paint draws the round sprites itself and passes
 * most pictograms to small functions, which place boxes, rings, arcs and bars through a Pen that
 * maps a square of -1 to 1 onto the pixel rectangle, y up. Shapes blend in the order they are
 * added, so a part that covers another has to come after it. A name without a drawing adds nothing
 * and is logged once per painter.
 */
#include "engine/render/gl/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/render/gl/ui_batch.h"

namespace quiver::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Draws in a square frame: (0, 0) is its centre, 1 is half its side.
class Pen {
  public:
    // The smaller side sets the unit, so a figure is never stretched: in a 64 by 40 rectangle the
    // unit is 20 pixels and x = 0.85 lands 17 pixels right of the centre. The batch is held by
    // reference and has to outlive the pen.
    Pen(const PixelRect& rect, const Color& color, UiBatch& batch)
        : centre_(rect.Center()),
          unit_(std::min(rect.Size().x, rect.Size().y) * 0.5f),
          color_(color),
          batch_(batch) {}

    // Alpha is left alone, so a figure's darker parts fade together with the rest.
    Color Shade(float factor) const {
        return {color_.r * factor, color_.g * factor, color_.b * factor, color_.a};
    }
    Vec2 At(Vec2 p) const { return centre_ + p * unit_; }

    void Disc(Vec2 c, float r, const Color& color) const { Box(c, Vec2(r), r, color); }
    // The band lies inside `r`, as the shader takes the thickness inward from the edge: 0.38 with
    // 0.16 covers 0.22 to 0.38. Arc differs and centres its band on `r`.
    void Ring(Vec2 c, float r, float thickness, const Color& color) const {
        UiShape shape;
        shape.halfSize = Vec2(r * unit_);
        shape.radius = r * unit_;
        shape.thickness = thickness * unit_;
        batch_.AddRoundRect(At(c), shape, color);
    }
    void Box(Vec2 c, Vec2 half, float radius, const Color& color) const {
        UiShape shape;
        shape.halfSize = half * unit_;
        shape.radius = radius * unit_;
        batch_.AddRoundRect(At(c), shape, color);
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) const {
        batch_.AddTriangle(At(a), At(b), At(c), color);
    }
    /// Part of a ring about `c` from angle a0 to a1 (radians, counter-clockwise from +x).
    void Arc(Vec2 c, float r, float thickness, float a0, float a1, const Color& color) const {
        // Both ends of a segment come from the same formula, so neighbours share corners and leave
        // no gap. The step grows with the sweep: three quarters of a turn makes it 11.25 degrees.
        constexpr int kSegments = 24;
        const float inner = r - thickness * 0.5f;
        const float outer = r + thickness * 0.5f;
        for (int i = 0; i < kSegments; ++i) {
            const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
            const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSegments;
            const Vec2 d0(std::cos(t0), std::sin(t0));
            const Vec2 d1(std::cos(t1), std::sin(t1));
            Triangle(c + d0 * inner, c + d0 * outer, c + d1 * outer, color);
            Triangle(c + d0 * inner, c + d1 * outer, c + d1 * inner, color);
        }
    }
    /// A straight bar of `width` from a to b.
    void Bar(Vec2 a, Vec2 b, float width, const Color& color) const {
        const Vec2 along = b - a;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Two equal points have no direction, and dividing by the length below would give NaN
        // corners.
        if (length <= 0.0f) {
            return;
        }
        const Vec2 side = Vec2(-along.y, along.x) / length * (width * 0.5f);
        Triangle(a - side, b - side, b + side, color);
        Triangle(a - side, b + side, a + side, color);
    }

  private:
    Vec2 centre_;
    float unit_;
    Color color_;
    UiBatch& batch_;
};

/// An arrow along `direction` (a unit axis).
void Arrow(const Pen& pen, Vec2 direction, const Color& color) {
    const Vec2 side(-direction.y, direction.x);
    // The shaft ends at 0.1, past the head's base at 0.05, so the two overlap and no seam shows.
    pen.Bar(direction * -0.8f, direction * 0.1f, 0.38f, color);
    pen.Triangle(direction * 0.85f, direction * 0.05f + side * 0.6f,
                 direction * 0.05f - side * 0.6f, color);
}

void Hand(const Pen& pen, const Color& color) {
    const Color nail = pen.Shade(0.85f);
    pen.Box({0.0f, 0.45f}, {0.14f, 0.5f}, 0.14f, color);    // pointing finger
    pen.Box({0.1f, -0.35f}, {0.42f, 0.45f}, 0.2f, color);   // palm
    pen.Box({0.25f, 0.08f}, {0.12f, 0.22f}, 0.12f, color);  // folded fingers
    pen.Box({0.48f, -0.02f}, {0.12f, 0.2f}, 0.12f, color);
    pen.Bar({-0.2f, -0.5f}, {-0.52f, -0.08f}, 0.24f, color);  // thumb
    // The radius is half the thumb's width, which rounds the bar's square end.
    pen.Disc({-0.52f, -0.08f}, 0.12f, color);
    pen.Box({0.0f, 0.84f}, {0.08f, 0.06f}, 0.06f, nail);
}

void Star(const Pen& pen, const Color& color) {
    std::array<Vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, with outer points at even indices and inner
        // ones at odd.
        const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float radius = i % 2 == 0 ? 0.95f : 0.4f;
        points[static_cast<std::size_t>(i)] = Vec2(std::cos(angle), std::sin(angle)) * radius;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        pen.Triangle(Vec2(0.0f), points[i], points[(i + 1) % points.size()], color);
    }
}

void Coin(const Pen& pen, const Color& color) {
    pen.Disc({0, 0}, 0.95f, pen.Shade(0.8f));
    pen.Disc({0, 0}, 0.78f, color);
    pen.Box({0.0f, 0.0f}, {0.12f, 0.42f}, 0.1f, pen.Shade(0.8f));
}

void Key(const Pen& pen, const Color& color) {
    pen.Ring({-0.45f, 0.0f}, 0.38f, 0.16f, color);
    // The shaft starts at -0.18, inside the ring's band of -0.23 to -0.07, so it joins the ring
    // without showing in the hole.
    pen.Box({0.28f, 0.0f}, {0.46f, 0.09f}, 0.04f, color);
    pen.Box({0.52f, -0.18f}, {0.07f, 0.14f}, 0.03f, color);
    pen.Box({0.76f, -0.2f}, {0.07f, 0.16f}, 0.03f, color);
}

void Lock(const Pen& pen, const Color& color) {
    pen.Ring({0.0f, 0.25f}, 0.42f, 0.14f, pen.Shade(0.8f));
    // Added after the ring to cover its lower part: the body's top is at 0.15, and only the arch
    // above it stays visible.
    pen.Box({0.0f, -0.35f}, {0.62f, 0.5f}, 0.12f, color);
    pen.Disc({0.0f, -0.3f}, 0.12f, pen.Shade(0.55f));
}

void Home(const Pen& pen, const Color& color) {
    pen.Triangle({-0.95f, 0.1f}, {0.95f, 0.1f}, {0.0f, 0.9f}, color);
    pen.Box({0.0f, -0.42f}, {0.6f, 0.52f}, 0.04f, color);
    pen.Box({0.0f, -0.6f}, {0.16f, 0.34f}, 0.04f, pen.Shade(0.6f));
}

void Retry(const Pen& pen, const Color& color) {
    // Three quarters of a ring ending in an arrow head.
    pen.Arc({0, 0}, 0.62f, 0.24f, kPi * 0.5f, kPi * 2.0f, color);
    // The head sits at the top, where the arc's angles begin, with its base centred on the arc's
    // radius. It points right into the open quarter, so the figure turns clockwise.
    pen.Triangle({0.0f, 0.98f}, {0.0f, 0.26f}, {0.42f, 0.62f}, color);
}

void Speaker(const Pen& pen, const Color& color) {
    pen.Box({-0.6f, 0.0f}, {0.2f, 0.26f}, 0.04f, color);
    // The tip lies inside the box, whose right edge is at -0.4. Sound and Mute put their marks to
    // the right of 0.05, where the cone ends.
    pen.Triangle({-0.5f, 0.0f}, {0.05f, 0.65f}, {0.05f, -0.65f}, color);
}

void Sound(const Pen& pen, const Color& color) {
    Speaker(pen, color);
    for (float radius : {0.35f, 0.62f}) {
        pen.Arc({0.1f, 0.0f}, radius, 0.12f, -kPi / 4.0f, kPi / 4.0f, color);
    }
}

void Mute(const Pen& pen, const Color& color) {
    Speaker(pen, color);
    pen.Bar({0.3f, -0.3f}, {0.85f, 0.3f}, 0.14f, color);
    pen.Bar({0.3f, 0.3f}, {0.85f, -0.3f}, 0.14f, color);
}

void Vibrate(const Pen& pen, const Color& color) {
    pen.Box({0.0f, 0.0f}, {0.34f, 0.62f}, 0.1f, color);
    pen.Box({0.0f, 0.05f}, {0.24f, 0.44f}, 0.04f, pen.Shade(0.6f));
    for (float x : {-0.6f, 0.6f}) {
        // The sign of x picks the outward side, so the tips land at -0.72 and 0.72.
        pen.Bar({x, -0.3f}, {x + (x < 0 ? -0.12f : 0.12f), 0.0f}, 0.1f, color);
        pen.Bar({x + (x < 0 ? -0.12f : 0.12f), 0.0f}, {x, 0.3f}, 0.1f, color);
    }
}

void Bow(const Pen& pen, const Color& color) {
    const float reach = 70.0f * kPi / 180.0f;
    pen.Arc({-0.45f, 0.0f}, 0.95f, 0.16f, -reach, reach, color);
    // The string's ends come from the arc's own centre, radius and sweep, so they meet its tips,
    // here about (-0.13, 0.89) and (-0.13, -0.89). A change to the arc has to be repeated here.
    const float stringX = -0.45f + 0.95f * std::cos(reach);
    const float stringY = 0.95f * std::sin(reach);
    pen.Bar({stringX, stringY}, {stringX, -stringY}, 0.05f, pen.Shade(0.6f));
    pen.Bar({-0.9f, 0.0f}, {0.6f, 0.0f}, 0.08f, pen.Shade(0.85f));
    pen.Triangle({0.85f, 0.0f}, {0.55f, 0.14f}, {0.55f, -0.14f}, pen.Shade(0.85f));
}

void Chest(const Pen& pen, const Color& color) {
    pen.Box({0.0f, -0.3f}, {0.9f, 0.45f}, 0.08f, color);
    pen.Box({0.0f, 0.35f}, {0.9f, 0.25f}, 0.2f, pen.Shade(0.85f));
    pen.Box({0.0f, 0.0f}, {0.9f, 0.06f}, 0.0f, pen.Shade(0.6f));
    pen.Box({0.0f, -0.05f}, {0.12f, 0.16f}, 0.04f, pen.Shade(0.5f));
}

void Gear(const Pen& pen, const Color& color) {
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * kPi / 4.0f;
        const Vec2 out(std::cos(angle), std::sin(angle));
        // The teeth begin at 0.45, within the ring's band of 0.28 to 0.62, so they join it and
        // leave the hole open.
        pen.Bar(out * 0.45f, out * 0.95f, 0.3f, color);
    }
    pen.Ring({0, 0}, 0.62f, 0.34f, color);
}

}  // namespace

bool SpritePainter::Paint(std::string_view name, const PixelRect& rect, const Color& color,
                          UiBatch& batch) {
    const Pen pen(rect, color, batch);
    const Vec2 half = rect.Size() * 0.5f;
    if (name == "circle" || name == "ring") {
        // Bypasses the pen to fill the whole rectangle: 80 by 40 gives a radius of 20 and so a
        // pill, and a ring there is 4.4 pixels thick. A thickness of 0 means filled.
        UiShape shape;
        shape.halfSize = half;
        shape.radius = std::min(half.x, half.y);
        shape.thickness = name == "ring" ? shape.radius * 0.22f : 0.0f;
        batch.AddRoundRect(rect.Center(), shape, color);
    } else if (name == "hand") {
        Hand(pen, color);
    } else if (name == "arrow") {
        Arrow(pen, {1.0f, 0.0f}, color);
    } else if (name == "arrowleft") {
        Arrow(pen, {-1.0f, 0.0f}, color);
    } else if (name == "arrowup") {
        Arrow(pen, {0.0f, 1.0f}, color);
    } else if (name == "arrowdown") {
        Arrow(pen, {0.0f, -1.0f}, color);
    } else if (name == "play") {
        pen.Triangle({-0.6f, 0.8f}, {-0.6f, -0.8f}, {0.85f, 0.0f}, color);
    } else if (name == "star") {
        Star(pen, color);
    } else if (name == "coin") {
        Coin(pen, color);
    } else if (name == "key") {
        Key(pen, color);
    } else if (name == "lock") {
        Lock(pen, color);
    } else if (name == "check") {
        pen.Bar({-0.7f, 0.05f}, {-0.2f, -0.5f}, 0.26f, color);
        // Starts at -0.29, left of the first bar's end at -0.2, so the square ends overlap at the
        // corner.
        pen.Bar({-0.29f, -0.5f}, {0.75f, 0.6f}, 0.26f, color);
    } else if (name == "cross") {
        pen.Bar({-0.65f, -0.65f}, {0.65f, 0.65f}, 0.28f, color);
        pen.Bar({-0.65f, 0.65f}, {0.65f, -0.65f}, 0.28f, color);
    } else if (name == "home") {
        Home(pen, color);
    } else if (name == "retry") {
        Retry(pen, color);
    } else if (name == "sound") {
        Sound(pen, color);
    } else if (name == "mute") {
        Mute(pen, color);
    } else if (name == "vibrate") {
        Vibrate(pen, color);
    } else if (name == "bow") {
        Bow(pen, color);
    } else if (name == "chest") {
        Chest(pen, color);
    } else if (name == "gear") {
        Gear(pen, color);
    } else {
        ReportUnknown(name);
        return false;
    }
    return true;
}

// Remembers each name after its first report, so a sprite painted every frame does not fill the
// log. Names are stored as strings because the view's characters may not outlive the call.
void SpritePainter::ReportUnknown(std::string_view name) {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) {
        return;
    }
    reported_.emplace_back(name);
    Log::Write("UI sprite \"" + std::string(name) + "\" is unknown; drawn as a flat rectangle");
}

}  // namespace quiver::engine
