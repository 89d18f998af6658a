#include "engine/render/gl/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quiver::engine {
namespace {

/// How far the outline passes from the centre of a pixel on it, in pixels, read from the
/// pixel's coverage: half a pixel for a full or an empty one, nothing for one half covered.
/// Measuring from there keeps curves round where whole-pixel edges would leave steps.
float EdgeOffset(std::uint8_t coverage) {
    return std::min(std::abs(static_cast<float>(coverage) / 255.0f - 0.5f), 0.5f);
}

/// Each pixel's distance to the outline: two sweeps pass the nearest known edge pixel on to
/// neighbours (a dead-reckoning distance transform), comparing squared whole-pixel offsets;
/// the distance is then taken once per pixel, to the outline's place inside that edge pixel.
std::vector<float> DistanceToOutline(const std::vector<std::uint8_t>& coverage,
                                     const std::vector<std::uint8_t>& inside, int width,
                                     int height) {
    struct Nearest {
        int x;
        int y;
    };
    constexpr int kFar = std::numeric_limits<int>::max();
    const std::size_t count = inside.size();
    std::vector<int> squared(count, kFar);
    std::vector<Nearest> nearest(count, Nearest{-1, -1});
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    // Seeds: pixels next to a pixel of the other kind, the outline within a pixel of them.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t self = inside[at(x, y)];
            const bool edge = (x > 0 && inside[at(x - 1, y)] != self) ||
                              (x + 1 < width && inside[at(x + 1, y)] != self) ||
                              (y > 0 && inside[at(x, y - 1)] != self) ||
                              (y + 1 < height && inside[at(x, y + 1)] != self);
            if (edge) {
                squared[at(x, y)] = 0;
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
        const int ox = x - seed.x;
        const int oy = y - seed.y;
        const int d = ox * ox + oy * oy;
        if (d < squared[at(x, y)]) {
            squared[at(x, y)] = d;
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
    std::vector<float> distance(count, std::numeric_limits<float>::max());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Nearest seed = nearest[at(x, y)];
            if (seed.x >= 0) {
                distance[at(x, y)] =
                    std::hypot(static_cast<float>(x - seed.x), static_cast<float>(y - seed.y)) +
                    EdgeOffset(coverage[at(seed.x, seed.y)]);
            }
        }
    }
    return distance;
}

}  // namespace

std::vector<std::uint8_t> MakeDistanceField(const std::vector<std::uint8_t>& coverage, int width,
                                            int height, int spread) {
    std::vector<std::uint8_t> inside(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        inside[i] = coverage[i] >= 128 ? 1 : 0;
    }
    const std::vector<float> distance = DistanceToOutline(coverage, inside, width, height);
    std::vector<std::uint8_t> field(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        const float far = static_cast<float>(spread);
        const float d = std::min(distance[i], far);
        const float signedDistance = inside[i] != 0 ? d : -d;
        field[i] = static_cast<std::uint8_t>(
            std::clamp(128.0f + signedDistance * 127.0f / far, 0.0f, 255.0f));
    }
    return field;
}

}  // namespace quiver::engine
