/*
 * Tests outlines for convexity and cuts simple ones into triangles by ear clipping.
 * TriangulatePolygon keeps a ring of indices still to be cut, always walked counter-clockwise, and
 * ClipOneEar moves one corner at a time from it into the triangle list. Only when no ear is left
 * does DropFlatCorner remove a corner without emitting a triangle; if that fails too, the outline
 * is given up.
 */
#include "engine/physics/polygon_triangulation.h"

#include <cmath>
#include <numbers>

namespace quiver::engine {
namespace {

// Corners whose sine of turning angle is below this count as flat when no ear can be found.
constexpr float kFlatCornerSine = 1e-3f;

float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

/// Positive where the path a -> b -> c turns left (counter-clockwise).
float Turn(const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(b - a, c - b);
}

// Shoelace sum, positive for counter-clockwise outlines: the unit square (0,0), (1,0), (1,1),
// (0,1) gives 0 + 1 + 1 + 0 = 2.
float TwiceSignedArea(std::span<const Vec2> outline) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return sum;
}

/// Inside the counter-clockwise triangle a, b, c or on its edges.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f &&
           Cross(a - c, p - c) >= 0.0f;
}

struct Corner {
    int previous;
    int current;
    int next;
};

// Adding m before taking 1 keeps the unsigned index from wrapping: k = 0 in a ring of 5 has its
// previous corner at 4.
Corner CornerAt(const std::vector<int>& ring, std::size_t k) {
    const std::size_t m = ring.size();
    return {ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]};
}

// An ear is a corner that turns strictly left and whose triangle holds no other ring point; a
// point on the triangle's edge blocks it too.
bool IsEar(std::span<const Vec2> outline, const std::vector<int>& ring, const Corner& corner) {
    const Vec2& a = outline[corner.previous];
    const Vec2& b = outline[corner.current];
    const Vec2& c = outline[corner.next];
    if (Turn(a, b, c) <= 0.0f) {
        return false;
    }
    for (const int index : ring) {
        const Vec2& p = outline[index];
        // Points repeated at the ear's own corners (an outline touching itself) do not block it.
        if (p == a || p == b || p == c) {
            continue;
        }
        if (InTriangle(p, a, b, c)) {
            return false;
        }
    }
    return true;
}

bool ClipOneEar(std::span<const Vec2> outline, std::vector<int>& ring,
                std::vector<int>& triangles) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Corner corner = CornerAt(ring, k);
        if (IsEar(outline, ring, corner)) {
            triangles.insert(triangles.end(), {corner.previous, corner.current, corner.next});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
        }
    }
    return false;
}

float CornerSine(std::span<const Vec2> outline, const Corner& corner) {
    const Vec2 in = outline[corner.current] - outline[corner.previous];
    const Vec2 out = outline[corner.next] - outline[corner.current];
    const float lengths = std::sqrt(glm::dot(in, in) * glm::dot(out, out));
    // A repeated point makes an edge of length 0; the sine of 0 returned for it makes that corner
    // count as flat, so it can be dropped.
    return lengths > 0.0f ? std::abs(Cross(in, out)) / lengths : 0.0f;
}

/// Removes the flattest corner when it is flat enough to lose nothing.
bool DropFlatCorner(std::span<const Vec2> outline, std::vector<int>& ring) {
    std::size_t flattest = 0;
    // Starting at the limit means that an unchanged value after the loop says no corner was flat
    // enough.
    float smallest = kFlatCornerSine;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const float sine = CornerSine(outline, CornerAt(ring, k));
        if (sine < smallest) {
            smallest = sine;
            flattest = k;
        }
    }
    if (smallest >= kFlatCornerSine) {
        return false;
    }
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
    return true;
}

}  // namespace

bool IsConvexPolygon(std::span<const Vec2> outline) {
    const std::size_t n = outline.size();
    if (n < 3) {
        return false;
    }
    float sign = 0.0f;
    float turning = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 in = outline[(i + 1) % n] - outline[i];
        const Vec2 out = outline[(i + 2) % n] - outline[(i + 1) % n];
        const float cross = Cross(in, out);
        // With sign still 0 the product cannot be negative, so the first corner only has to be not
        // flat; each later one is compared with the corner before it.
        if (cross == 0.0f || cross * sign < 0.0f) {
            return false;
        }
        sign = cross;
        turning += std::atan2(cross, glm::dot(in, out));
    }
    // A star turns the same way at every corner too, but goes round more than once.
    return std::abs(turning) < 3.0f * std::numbers::pi_v<float>;
}

bool TriangulatePolygon(std::span<const Vec2> outline, std::vector<int>& work,
                        std::vector<int>& triangles) {
    triangles.clear();
    work.clear();
    const int n = static_cast<int>(outline.size());
    if (n < 3) {
        return false;
    }
    const bool counterClockwise = TwiceSignedArea(outline) > 0.0f;
    for (int i = 0; i < n; ++i) {
        // Clockwise outlines are walked backwards (four points give 3, 2, 1, 0), since IsEar
        // accepts left turns only.
        work.push_back(counterClockwise ? i : n - 1 - i);
    }
    // Each pass removes exactly one index or returns, so the loop ends after at most n - 3 passes.
    while (work.size() > 3) {
        if (!ClipOneEar(outline, work, triangles) && !DropFlatCorner(outline, work)) {
            return false;
        }
    }
    // The middle of the last three indices, so its neighbours are the other two. A flat remainder
    // adds no triangle but still counts as success.
    const Corner last = CornerAt(work, 1);
    if (Turn(outline[last.previous], outline[last.current], outline[last.next]) > 0.0f) {
        triangles.insert(triangles.end(), {last.previous, last.current, last.next});
    }
    return true;
}

}  // namespace quiver::engine
