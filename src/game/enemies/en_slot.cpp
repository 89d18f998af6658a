#include "game/enemies/en_slot.h"

#include "engine/core/field_codec.h"
#include "engine/data/scene_limits.h"

namespace quiver::game {

void EnSlot::Describe(engine::FieldList<EnSlot>& f) {
    f.Field("entemplate", &EnSlot::entemplate);
    // rows * columns copies are made, so each side is bounded.
    const engine::FieldRange<int> side{0, engine::SceneLimits::kMaxGridSide};
    f.Field("rows", &EnSlot::rows, side);
    f.Field("columns", &EnSlot::columns, side);
    f.Field("hdist", &EnSlot::hdist);
    f.Field("health", &EnSlot::health);
}

}  // namespace quiver::game

namespace quiver::engine {
namespace {

const FieldList<game::EnSlot>& SlotFields() {
    static const FieldList<game::EnSlot> fields = [] {
        FieldList<game::EnSlot> built;
        game::EnSlot::Describe(built);
        return built;
    }();
    return fields;
}

}  // namespace

void FieldCodec<game::EnSlot>::Read(const Json& json, game::EnSlot& value, ReadContext& context) {
    SlotFields().ReadObject(value, json, context);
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

}  // namespace quiver::engine
