#pragma once

namespace quiver::game {

/// The per-frame steps that slow motion scales down with the clock: the enemies' seek
/// acceleration and every bullet's flight in world units. Motion counts frames, not time, so
/// these are what make enemies and bullets crawl while the finger is up.
struct SpeedFactors {
    float espeed;
    float bulletspeed;

    /// The pair in force: the archer's speed switch writes it, the seek step and the bullet
    /// flight read it (as `EnemyController::espeed` and `EnemyController::bulletspeed`).
    static SpeedFactors shared;

    bool operator==(const SpeedFactors&) const = default;
};

inline constexpr SpeedFactors kNormalSpeedFactors{0.1f, 1.25f};
inline constexpr SpeedFactors kSlowSpeedFactors{0.01f, 0.1f};

}  // namespace quiver::game
