#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/data/field_codec.h"

namespace quiver::game {

/// One formation as the level designer places it: a template enemy, the random grid bounds,
/// the spacing and the hit points of every member.
struct EnSlot {
    engine::Handle<engine::Node> entemplate;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    float hdist = 0.0f;
    std::int32_t health = 0;

    static void Describe(engine::FieldList<EnSlot>& f);
};

}  // namespace quiver::game
