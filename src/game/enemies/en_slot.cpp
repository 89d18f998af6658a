/*
 * Describes, reads and checks formation slots. A single slot is read through its field table, then
 * its grid sides and health are checked. A list of slots is read first, then the sum of the slots'
 * upper bounds is held against a limit for the whole layout. Writing and remapping use the same
 * table but make no such checks.
 */
#include "game/enemies/en_slot.h"

#include <algorithm>

#include "engine/core/field_codec.h"
#include "engine/data/scene_limits.h"

namespace quiver::game {

void EnSlot::Describe(engine::FieldList<EnSlot>& f) {
    f.Field("entemplate", &EnSlot::entemplate);
    f.Field("rows", &EnSlot::rows);
    f.Field("columns", &EnSlot::columns);
    f.Field("hdist", &EnSlot::hdist);
    f.Field("health", &EnSlot::health);
}

// Gives an upper bound, not the size finally drawn. A side of 1 still counts as 2, so 1 by 5 gives
// 2 * 5 = 10, while 0 by 5 has no grid and gives 1 for the template.
int EnSlot::MostMembers() const {
    if (rows < 1 || columns < 1) {
        return 1;
    }
    return std::max(rows, 2) * std::max(columns, 2);
}

}  // namespace quiver::game

namespace quiver::engine {
namespace {

const FieldList<game::EnSlot>& SlotFields() {
    // Built once on first use and shared by reading, writing and remapping, so all three work on
    // the same fields.
    static const FieldList<game::EnSlot> fields = [] {
        FieldList<game::EnSlot> built;
        game::EnSlot::Describe(built);
        return built;
    }();
    return fields;
}

/// Up to rows * columns members are made, so a side is bounded from above; any count below 1
/// keeps the template alone.
void RefuseOversizedSide(std::int32_t side, std::string_view name, ReadContext& context) {
    if (side > SceneLimits::kMaxGridSide) {
        // The step has to exist before Fail is called, so that the message is reported at the
        // side's own field.
        PathStep step(context, name);
        context.Fail(fmt::format("at most {} {} ({} is more; below 1 keeps the template alone)",
                                 SceneLimits::kMaxGridSide, name, side));
    }
}

}  // namespace

void FieldCodec<game::EnSlot>::Read(const Json& json, game::EnSlot& value, ReadContext& context) {
    SlotFields().ReadObject(value, json, context);
    RefuseOversizedSide(value.rows, "rows", context);
    RefuseOversizedSide(value.columns, "columns", context);
    // Both ends are allowed: 0 and 255 pass, while -1 and 256 are refused.
    if (value.health < 0 || value.health > game::EnSlot::kMaxHealth) {
        // Members carry their hit points in their node names as a byte; a larger slot would
        // read back as something else, so it is refused where the designer wrote it.
        PathStep step(context, "health");
        context.Fail(
            fmt::format("hit points from 0 to {} for every member of this slot ({} is outside)",
                        game::EnSlot::kMaxHealth, value.health));
    }
}

Json FieldCodec<game::EnSlot>::Write(const game::EnSlot& value) {
    return SlotFields().WriteObject(value);
}

void FieldCodec<game::EnSlot>::Remap(game::EnSlot& value, const Remapper& remapper) {
    SlotFields().RemapAll(value, remapper);
}

void FieldCodec<std::vector<game::EnSlot>>::Read(const Json& json, std::vector<game::EnSlot>& value,
                                                 ReadContext& context) {
    VectorCodec<game::EnSlot>::Read(json, value, context);
    // Kept in 64 bits because a long list of slots can add up to more than an int holds.
    std::int64_t members = 0;
    for (const game::EnSlot& slot : value) {
        // Slots of 3 by 4 and 0 by 0 add 12 + 1 = 13, since a slot without a grid still counts its
        // template.
        members += slot.MostMembers();
    }
    // A total equal to the limit is accepted. The failure is raised on the list itself because it
    // concerns the slots together, not one of them.
    if (members > SceneLimits::kMaxFormationMembers) {
        context.Fail(fmt::format("formations of at most {} enemies in all (these make up to {})",
                                 SceneLimits::kMaxFormationMembers, members));
    }
}

Json FieldCodec<std::vector<game::EnSlot>>::Write(const std::vector<game::EnSlot>& value) {
    return VectorCodec<game::EnSlot>::Write(value);
}

void FieldCodec<std::vector<game::EnSlot>>::Remap(std::vector<game::EnSlot>& value,
                                                  const Remapper& remapper) {
    VectorCodec<game::EnSlot>::Remap(value, remapper);
}

}  // namespace quiver::engine
