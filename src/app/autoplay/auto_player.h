#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/route_planner.h"
#include "app/autoplay/threat_forecast.h"
#include "engine/math/types.h"
#include "game/enemies/play_view.h"

namespace quiver::app {

/// Plays the level scene the way a careful player does, one tick at a time, through the
/// engine's pointer input like a finger: taps to start, walks a planned route from the start
/// to the finish around the walls, stands and lets the arrows work while enemies are in
/// sight, backs off from any that come too close, sidesteps enemy shots, and after a death
/// taps the fail panel's retry button. Every event it sends is kept as an input-script line.
class AutoPlayer {
  public:
    /// Queues this tick's pointer events; call before each engine tick with its number.
    void Act(std::int64_t frame);
    /// Each retry plays more warily: it keeps more room and waits longer for shooters.
    void SetCaution(int caution) { caution_ = caution; }
    const std::vector<std::string>& script() const { return script_; }

  private:
    void Start(std::int64_t frame);
    void Retry(std::int64_t frame);
    void Steer(std::int64_t frame);
    engine::Vec2 Decide();
    /// What a careful player would do about the enemies and the route.
    engine::Vec2 Intend(const engine::Vec3& archer);
    /// The intended step, or the one that keeps clear of orbs and enemies longest.
    engine::Vec2 Safest(const engine::Vec3& archer, engine::Vec2 intended) const;
    engine::Vec2 Walk(const engine::Vec3& archer);
    engine::Vec2 Flee(const engine::Vec3& archer) const;
    /// Plans the route from the archer to the finish marker; false when there is no marker.
    bool Replan(const engine::Vec3& archer);
    /// The next route point to head for, or nothing when the archer has lost the route.
    bool Pursue(engine::Vec2 archer, engine::Vec2& aim);
    float TooClose() const;
    float Standoff() const;
    /// No wall between the archer and the enemy, so the arrows can reach it.
    static bool InSight(const engine::Vec3& archer, const engine::Vec3& enemy);
    void Press(std::int64_t frame, engine::Vec2 screen);
    void Move(std::int64_t frame, engine::Vec2 screen);
    void Release(std::int64_t frame, engine::Vec2 screen);

    static constexpr float kPressX = 540.0f;
    static constexpr float kPressY = 700.0f;

    bool started_ = false;
    bool holding_ = false;
    bool dead_ = false;
    int caution_ = 0;
    std::int64_t waited_ = 0;
    std::int64_t deadFrames_ = 0;
    engine::Vec2 pointer_{kPressX, kPressY};
    RoutePlanner planner_;
    ThreatForecast forecast_;
    const engine::Node* finish_ = nullptr;
    std::vector<game::PlayView::Foe> foes_;  // this tick's, refilled each tick
    std::vector<engine::Vec2> route_;
    std::size_t along_ = 0;
    std::vector<std::string> script_;
};

}  // namespace quiver::app
