#pragma once

#include <string>
#include <vector>

#include "engine/math/types.h"

namespace quiver::testing {

/// Plays a level the way a careful player does, one tick at a time: taps to start, walks up
/// the level, stands and lets the arrows work while enemies are near, backs off from any that
/// come too close and sidesteps enemy shots that would hit. It presses and drags through the
/// engine's input like a finger, and keeps every event it sent as input-script lines.
class CarefulPlayer {
  public:
    /// Queues this tick's pointer events; call before each engine tick.
    void Act(long frame);
    const std::vector<std::string>& script() const { return script_; }

  private:
    engine::Vec2 Decide();
    engine::Vec2 Dodge(const engine::Vec3& archer) const;
    engine::Vec2 Walk(const engine::Vec3& archer) const;
    engine::Vec2 Flee(const engine::Vec3& archer) const;
    /// Where to line up with the finish marker once it is near; the archer's own x before.
    static float FinishX(const engine::Vec3& archer);
    /// No wall between the archer and the enemy, so the arrows can reach it.
    static bool InSight(const engine::Vec3& archer, const engine::Vec3& enemy);
    void Press(long frame, engine::Vec2 screen);
    void Move(long frame, engine::Vec2 screen);
    void Release(long frame, engine::Vec2 screen);

    static constexpr float kPressX = 540.0f;
    static constexpr float kPressY = 700.0f;

    bool started_ = false;
    bool holding_ = false;
    long waited_ = 0;
    engine::Vec2 pointer_{kPressX, kPressY};
    std::vector<std::string> script_;
};

}  // namespace quiver::testing
