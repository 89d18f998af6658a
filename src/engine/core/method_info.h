#pragma once

#include <functional>
#include <string>

namespace quiver::engine {

class Component;

/// The kinds of argument a callable method may take (delayed calls pass none; button bindings
/// may pass one).
enum class MethodArgKind { kNone, kInt, kFloat, kBool, kText };

struct MethodArg {
    MethodArgKind kind = MethodArgKind::kNone;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string text;
};

/// A method of a component type callable by name.
struct MethodInfo {
    std::string name;
    MethodArgKind arg = MethodArgKind::kNone;
    std::function<void(Component&, const MethodArg&)> invoke;
};

}  // namespace quiver::engine
