#include "engine/render/gl/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quiver::engine {
namespace {

/// Each pixel's distance to the nearest pixel of the other kind, by two sweeps that pass the
/// nearest known point on to neighbours (a dead-reckoning distance transform).
std::vector<float> DistanceToOther(const std::vector<bool>& inside, int width, int height) {
    struct Nearest {
        int x;
        int y;
    };
    constexpr float kFar = std::numeric_limits<float>::max();
    std::vector<float> distance(inside.size(), kFar);
    std::vector<Nearest> nearest(inside.size(), Nearest{-1, -1});
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    // Seeds: pixels next to a pixel of the other kind sit half a pixel from the edge.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool self = inside[at(x, y)];
            const bool edge = (x > 0 && inside[at(x - 1, y)] != self) ||
                              (x + 1 < width && inside[at(x + 1, y)] != self) ||
                              (y > 0 && inside[at(x, y - 1)] != self) ||
                              (y + 1 < height && inside[at(x, y + 1)] != self);
            if (edge) {
                distance[at(x, y)] = 0.5f;
                nearest[at(x, y)] = {x, y};
            }
        }
    }
    const auto relax = [&](int x, int y, int dx, int dy) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
            return;
        }
        const Nearest seed = nearest[at(nx, ny)];
        if (seed.x < 0) {
            return;
        }
        const float d =
            std::hypot(static_cast<float>(x - seed.x), static_cast<float>(y - seed.y)) + 0.5f;
        if (d < distance[at(x, y)]) {
            distance[at(x, y)] = d;
            nearest[at(x, y)] = seed;
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0);
            relax(x, y, -1, -1);
            relax(x, y, 0, -1);
            relax(x, y, 1, -1);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0);
            relax(x, y, 1, 1);
            relax(x, y, 0, 1);
            relax(x, y, -1, 1);
        }
    }
    return distance;
}

}  // namespace

std::vector<std::uint8_t> MakeDistanceField(const std::vector<std::uint8_t>& coverage, int width,
                                            int height, int spread) {
    std::vector<bool> inside(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        inside[i] = coverage[i] >= 128;
    }
    const std::vector<float> distance = DistanceToOther(inside, width, height);
    std::vector<std::uint8_t> field(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const float far = static_cast<float>(spread);
        const float d = std::min(distance[i], far);
        const float signedDistance = inside[i] ? d : -d;
        field[i] = static_cast<std::uint8_t>(
            std::clamp(128.0f + signedDistance * 127.0f / far, 0.0f, 255.0f));
    }
    return field;
}

}  // namespace quiver::engine
