#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"
#include "engine/math/types.h"

namespace quiver::game {

/// The "hold and drag" prompt of a level that starts without the tap-to-start overlay (after a
/// continue or a retry): it shows each time the play display does while play runs, waves its
/// hand, and goes at the first press. The hand waves in ticks, not game time, so slow motion
/// does not slow it.
class DragHint : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<DragHint>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Adds `draghint`: true while the prompt shows (absent otherwise).
    void WriteTrace(engine::TraceLine& tick) const override;

    bool Showing() const { return showing_; }

    std::vector<engine::Handle<engine::Node>> parts;
    engine::Handle<engine::Node> hand;

  private:
    void Show(bool shown);
    void WaveHand() const;

    bool showing_ = false;
    std::int64_t shownAt_ = 0;
    engine::Vec3 handRest_{0.0f};
};

}  // namespace quiver::game
