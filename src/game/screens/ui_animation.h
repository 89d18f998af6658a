#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/fx/tween.h"
#include "engine/math/types.h"

namespace quiver::engine {
class RectTransform;
}  // namespace quiver::engine

namespace quiver::game {

/// The way a panel enters: the direction it travels, or a pop from nothing.
enum class MoveAxis { up, down, right, left, Popup };

}  // namespace quiver::game

namespace quiver::engine {
template <>
struct EnumNames<game::MoveAxis> {
    static constexpr std::array<std::string_view, 5> kNames{"up", "down", "right", "left", "Popup"};
};
}  // namespace quiver::engine

namespace quiver::game {

/// Gives a UI panel its entrance each time it shows: a slide into its resting place from
/// `OutValue` away along `Axis`, or a pop from scale zero. The resting and start points are
/// taken once, from the layout the scene gives the panel.
class UIAnimation : public engine::Component {
  public:
    static constexpr float kDefaultOutValue = 1100.0f;

    static void Describe(engine::TypeBuilder<UIAnimation>& t);

    void Awake() override;
    void OnEnable() override;

    /// Slides in from the start point; a popping panel pops in again.
    void InAnim();
    /// Slides out to the start point and stays there, active; a popping panel shrinks away.
    void OutAnim();
    void ScaleUp();

    MoveAxis Axis = MoveAxis::down;
    engine::Handle<engine::RectTransform> tc;
    engine::Handle<engine::RectTransform> refpos;
    engine::Vec2 Inpos{0.0f};
    engine::Vec2 OutPos{0.0f};
    float OutValue = 0.0f;
    float delay = 0.0f;
    engine::Vec3 scaleRef{0.0f};

  private:
    void MoveRect(engine::Vec2 start, engine::Vec2 end);
    void MoveAnchore(engine::Vec2 position);
    void PopIn();
    void Replace(engine::TweenRequest request);

    engine::TweenId tween_ = engine::kNoTween;
};

}  // namespace quiver::game
