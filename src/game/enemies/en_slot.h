#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/field_codec_fwd.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"

namespace quiver::game {

/// One formation as the level designer places it: a template enemy, the random grid bounds,
/// the spacing and the hit points of every member.
struct EnSlot {
    /// Members keep their hit points as a byte.
    static constexpr std::int32_t kMaxHealth = 255;

    engine::Handle<engine::Node> entemplate;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    float hdist = 0.0f;
    std::int32_t health = 0;

    static void Describe(engine::FieldList<EnSlot>& f);
    /// The most enemies this slot lays out: the template alone without a grid, else the
    /// largest grid the draw of rows and columns (at least two each) can give.
    int MostMembers() const;
};

}  // namespace quiver::game

namespace quiver::engine {

/// Slots read like any record, then refuse a `health` outside 0 to 255 with a message at the
/// slot's own path.
template <>
struct FieldCodec<game::EnSlot> {
    static void Read(const Json& json, game::EnSlot& value, ReadContext& context);
    static Json Write(const game::EnSlot& value);
    static void Remap(game::EnSlot& value, const Remapper& remapper);
};

/// A layout's slots read like any array, then refuse more enemies in all than
/// SceneLimits::kMaxFormationMembers, so that a scene file cannot ask for millions of copies.
template <>
struct FieldCodec<std::vector<game::EnSlot>> {
    static void Read(const Json& json, std::vector<game::EnSlot>& value, ReadContext& context);
    static Json Write(const std::vector<game::EnSlot>& value);
    static void Remap(std::vector<game::EnSlot>& value, const Remapper& remapper);
};

}  // namespace quiver::engine
