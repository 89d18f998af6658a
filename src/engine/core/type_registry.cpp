/*
 * Finds component types and their methods by linear search, and makes or copies components through
 * function pointers stored at registration.
 */
#include "engine/core/type_registry.h"

namespace quiver::engine {

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : methods_) {
        if (method.name == name) {
            return &method;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    // create_ stays null until TypeRegistry::Add sets it, so this needs a registered type.
    return create_();
}

std::unique_ptr<Component> TypeInfo::Clone(const Component& original) const {
    // The stored function casts `original` without a check, so it must be of this very type.
    return clone_ != nullptr ? clone_(original) : nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // Add refuses a repeated C++ type but not a repeated name; the first registered wins here.
    for (const auto& info : types_) {
        if (info->name() == name) {
            return info.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& info : types_) {
        if (info->type() == type) {
            return info.get();
        }
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& info : types_) {
        names.push_back(info->name());
    }
    return names;
}

}  // namespace quiver::engine
