#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"

namespace quiver::game {

/// How a prop moves: a steady spin or a pendulum swing.
enum class Typee { Rotation = 0, Pendulum = 1 };
/// The prop's own axis it turns about.
enum class RotationAxis { X = 0, Y = 1, Z = 2 };

}  // namespace quiver::game

namespace quiver::engine {

template <>
struct EnumNames<game::Typee> {
    static constexpr std::array<std::string_view, 2> kNames{"Rotation", "Pendulum"};
};
template <>
struct EnumNames<game::RotationAxis> {
    static constexpr std::array<std::string_view, 3> kNames{"X", "Y", "Z"};
};

}  // namespace quiver::engine

namespace quiver::game {

/// A prop that spins `speed` degrees a frame about one of its own axes, or swings
/// `pendulum_dist` degrees to each side of its start angle, one swing per `pendumum_time`
/// seconds of game time.
class RotateObject final : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<RotateObject>& t);

    void Start() override;
    void Update() override;

    Typee r_type = Typee::Rotation;
    RotationAxis axis = RotationAxis::Z;
    float pendulum_dist = 1.0f;
    float pendumum_time = 1.0f;
    float speed = 0.0f;
};

}  // namespace quiver::game
