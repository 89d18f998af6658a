/*
 * Keeps named values in two flat lists, one for ints and one for floats, and finds a name by
 * linear search. The lists are separate, so one name can hold an int and a float at once.
 * OnDisable raises a flag that makes later OnEnable calls zero the values.
 */
#include "engine/fx/animator.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

void Animator::Awake() {
    integers_.reserve(kRoom);
    floats_.reserve(kRoom);
}

void Animator::OnEnable() {
    // The first activation keeps what other components' creation hooks may already have set.
    if (!restartOnEnable_) {
        return;
    }
    // Only the values are reset; the entries stay, so setting a known name again needs no new
    // entry.
    for (auto& parameter : integers_) {
        parameter.value = 0;
    }
    for (auto& parameter : floats_) {
        parameter.value = 0.0f;
    }
}

template <typename T>
void Animator::Set(std::vector<Parameter<T>>& parameters, std::string_view name, T value) {
    for (auto& parameter : parameters) {
        if (parameter.name == name) {
            parameter.value = value;
            return;
        }
    }
    // Within the reserved room of 8 this does not reallocate the list; a ninth name does.
    parameters.push_back({std::string(name), value});
}

template <typename T>
T Animator::Get(const std::vector<Parameter<T>>& parameters, std::string_view name) {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return T{};
}

void Animator::SetInteger(std::string_view name, int value) {
    Set(integers_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Get(integers_, name);
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Get(floats_, name);
}

}  // namespace quiver::engine
