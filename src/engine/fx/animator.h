#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace quiver::engine {

/// Named integer and float parameters that the renderer reads to pose a model. A parameter
/// comes into being when first set; an unknown name reads 0. Setting a parameter that exists
/// does not allocate, and neither does bringing one of the first few into being. When the node
/// is activated again, every parameter goes back to 0, as if the model's animation had
/// restarted.
class Animator final : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { restartOnEnable_ = true; }

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

  private:
    template <typename T>
    struct Parameter {
        std::string name;
        T value{};
    };

    template <typename T>
    static void Set(std::vector<Parameter<T>>& parameters, std::string_view name, T value);
    template <typename T>
    static T Get(const std::vector<Parameter<T>>& parameters, std::string_view name);

    static constexpr std::size_t kRoom = 8;

    std::vector<Parameter<int>> integers_;
    std::vector<Parameter<float>> floats_;
    bool restartOnEnable_ = false;
};

}  // namespace quiver::engine
