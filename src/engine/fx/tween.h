#pragma once

#include <cstdint>

#include "engine/fx/tween_request.h"

namespace quiver::engine {

using TweenId = std::uint64_t;
/// Never the id of a running tween; Start returns it when nothing was started.
inline constexpr TweenId kNoTween = 0;

/// One running tween: waits out its delay, takes its start value, then moves its target along
/// the curve each step on the game time it is given.
class Tween {
  public:
    Tween(TweenId id, TweenRequest request);

    TweenId id() const { return id_; }
    bool IsFinished() const { return finished_; }
    /// True for tweens of this node (moved or owning the value), finished or not.
    bool BelongsTo(const Node& node) const { return request_.node == &node; }
    /// Ends the tween where it is, without its completion callback.
    void Cancel() { finished_ = true; }
    /// Advances by `seconds` of game time; ends the tween when its node is gone.
    void Step(float seconds);

  private:
    void Begin(const Node* node);
    /// Where along the curve the tween is (0..1) for the time run since the delay.
    float Progress() const;
    bool ReachedEnd() const;
    Vec3 Read(const Node& node) const;
    void Apply(Node& node, const Vec3& value) const;

    TweenId id_;
    TweenRequest request_;
    bool hasNode_;
    bool begun_ = false;
    bool finished_ = false;
    /// Seconds since the delay ran out; negative while waiting.
    double clock_;
    Vec3 from_{0.0f};
};

}  // namespace quiver::engine
