#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/math/types.h"

namespace quiver::game {

/// One enemy of the roster, held by value; its operations change the stored record in place.
struct Enemy {
    engine::Vec3 vel{0.0f};
    float speed = 0.0f;
    engine::Handle<engine::Node> en;
    engine::Handle<engine::Node> player;
    bool oncollision = false;
    bool isdead = false;
    bool isactivated = false;
    float leftbound = 0.0f;
    float rightbound = 0.0f;
    float topbound = 0.0f;
    float bottbound = 0.0f;
    float maxmag = 0.0f;
    engine::Vec3 initpos{0.0f};
    std::uint8_t health = 0;

    /// One seek step toward the archer.
    void Simulate();
    /// Back to waiting at `initpos` with full hit points.
    void Reset();
    /// Dead: the node hides.
    void Disable();
    /// Whether it fires orbs at the archer: only enemies of two hit points or more do.
    bool Shoots() const { return health >= kShooterHitPoints; }

    static constexpr std::uint8_t kShooterHitPoints = 2;

    /// Hit points carried in a member's node name: a decimal byte, where 0 means 1. A name that
    /// is no such number (a hand-edited scene) gives 1 and a log line.
    static std::uint8_t HealthFromName(std::string_view name);

    static void Describe(engine::FieldList<Enemy>& f);
};

}  // namespace quiver::game
