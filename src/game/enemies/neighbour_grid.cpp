/*
 * Keeps points in doubly linked lists, one per hash bucket, with the links held in arrays indexed
 * by id. Place works out a point's cell and relinks it only when that cell has changed; Around
 * walks the buckets of the nine cells about a point and gathers the ids. Reserve must run first,
 * since every other step indexes its arrays and ids must stay below its count.
 */
#include "game/enemies/neighbour_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace quiver::game {
namespace {

// Within this a float still places a point in its cell to well under a unit.
constexpr float kCoveredReach = 100000.0f;
// Points past this, or not finite, share one far cell that no covered search reaches.
constexpr std::int32_t kFarCell = 1 << 20;

}  // namespace

void NeighbourGrid::Reserve(std::size_t count) {
    // At least twice as many buckets as ids, rounded up to a power of two so BucketOf can mask
    // instead of divide: 50 ids give 128 buckets, 20 ids give 64.
    head_.assign(std::max<std::size_t>(64, std::bit_ceil(count * 2)), kNone);
    next_.assign(count, kNone);
    prev_.assign(count, kNone);
    cellOf_.assign(count, 0);
    bucketOf_.assign(count, kNotHeld);
    found_.clear();
    found_.reserve(count);
}

bool NeighbourGrid::Covers(const engine::Vec3& at) {
    return std::abs(at.x) < kCoveredReach && std::abs(at.y) < kCoveredReach;
}

std::int32_t NeighbourGrid::CellCoordinate(float v) {
    const float cell = std::floor(v / kCell);
    // Negated so that NaN, which fails every comparison, also lands in the far cell and never
    // reaches the integer cast.
    if (!(std::abs(cell) < static_cast<float>(kFarCell))) {
        return kFarCell;
    }
    return static_cast<std::int32_t>(cell);
}

std::int64_t NeighbourGrid::CellKey(std::int32_t cx, std::int32_t cy) {
    return static_cast<std::int64_t>(cx) * (std::int64_t{1} << 32) + cy;
}

std::size_t NeighbourGrid::BucketOf(std::int64_t key) const {
    const auto bits = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    // The low half of a key holds only cy, so the product's low bits ignore cx; the upper bits mix
    // both.
    return static_cast<std::size_t>(bits >> 32) & (head_.size() - 1);
}

void NeighbourGrid::Link(std::uint32_t id, std::size_t bucket) {
    bucketOf_[id] = static_cast<std::uint32_t>(bucket);
    prev_[id] = kNone;
    next_[id] = head_[bucket];
    if (head_[bucket] != kNone) {
        prev_[static_cast<std::size_t>(head_[bucket])] = static_cast<std::int32_t>(id);
    }
    head_[bucket] = static_cast<std::int32_t>(id);
}

void NeighbourGrid::Unlink(std::uint32_t id) {
    // No predecessor means the id heads its list, so the head moves on. This reads bucketOf_, so
    // it must run before that entry changes.
    if (prev_[id] != kNone) {
        next_[static_cast<std::size_t>(prev_[id])] = next_[id];
    } else {
        head_[bucketOf_[id]] = next_[id];
    }
    if (next_[id] != kNone) {
        prev_[static_cast<std::size_t>(next_[id])] = prev_[id];
    }
}

void NeighbourGrid::Place(std::uint32_t id, const engine::Vec3& at) {
    const std::int64_t key = CellKey(CellCoordinate(at.x), CellCoordinate(at.y));
    if (Holds(id)) {
        if (key == cellOf_[id]) {
            return;
        }
        Unlink(id);
    }
    cellOf_[id] = key;
    Link(id, BucketOf(key));
}

void NeighbourGrid::Remove(std::uint32_t id) {
    if (Holds(id)) {
        Unlink(id);
        bucketOf_[id] = kNotHeld;
    }
}

std::span<std::uint32_t> NeighbourGrid::Around(const engine::Vec3& at) {
    found_.clear();
    const std::int32_t cx = CellCoordinate(at.x);
    const std::int32_t cy = CellCoordinate(at.y);
    std::size_t seen[9];
    std::size_t seenCount = 0;
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::size_t bucket = BucketOf(CellKey(cx + dx, cy + dy));
            // Walking a shared bucket twice would list its ids twice.
            if (std::find(seen, seen + seenCount, bucket) != seen + seenCount) {
                continue;  // two cells hashed alike: its points are in already
            }
            seen[seenCount++] = bucket;
            for (std::int32_t id = head_[bucket]; id != kNone;
                 id = next_[static_cast<std::size_t>(id)]) {
                found_.push_back(static_cast<std::uint32_t>(id));
            }
        }
    }
    return found_;
}

}  // namespace quiver::game
