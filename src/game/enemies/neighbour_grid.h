#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/types.h"

namespace quiver::game {

/// Points bucketed by the square cell they stand in, the cells hashed into a fixed table, so a
/// search for close neighbours looks at the cells around a point instead of at every point.
/// Points stay where they were put until placed again or removed. Everything is sized by
/// Reserve; Place, Remove and Around allocate nothing.
class NeighbourGrid {
  public:
    /// Side of a cell. Around covers at least this far from its point along each axis.
    static constexpr float kCell = 8.0f;

    /// Room for ids 0 to count - 1; drops every point.
    void Reserve(std::size_t count);
    std::size_t Capacity() const { return cellOf_.size(); }
    /// Whether Around covers kCell around `at` (points far out are only roughly bucketed).
    static bool Covers(const engine::Vec3& at);

    /// Whether `id` was placed and not removed since.
    bool Holds(std::uint32_t id) const { return bucketOf_[id] != kNotHeld; }
    /// Puts `id` in the cell of `at`, wherever it was before.
    void Place(std::uint32_t id, const engine::Vec3& at);
    /// Takes `id` out, if it is in.
    void Remove(std::uint32_t id);
    /// Every id in the 3 x 3 cells around `at` (and any others sharing their buckets), each
    /// once, in no set order (the caller may reorder them). Valid until the next call.
    std::span<std::uint32_t> Around(const engine::Vec3& at);
    /// Whether `test` holds for any id Around(at) would give; it may be asked of one id twice.
    template <typename Test>
    bool AnyAround(const engine::Vec3& at, Test test) const;

  private:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::uint32_t kNotHeld = ~std::uint32_t{0};

    static std::int64_t CellKey(std::int32_t cx, std::int32_t cy);
    static std::int32_t CellCoordinate(float v);
    std::size_t BucketOf(std::int64_t key) const;
    void Link(std::uint32_t id, std::size_t bucket);
    void Unlink(std::uint32_t id);

    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> next_;
    std::vector<std::int32_t> prev_;
    std::vector<std::int64_t> cellOf_;
    std::vector<std::uint32_t> bucketOf_;
    std::vector<std::uint32_t> found_;
};

template <typename Test>
bool NeighbourGrid::AnyAround(const engine::Vec3& at, Test test) const {
    const std::int32_t cx = CellCoordinate(at.x);
    const std::int32_t cy = CellCoordinate(at.y);
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::size_t bucket = BucketOf(CellKey(cx + dx, cy + dy));
            for (std::int32_t id = head_[bucket]; id != kNone;
                 id = next_[static_cast<std::size_t>(id)]) {
                if (test(static_cast<std::uint32_t>(id))) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace quiver::game
