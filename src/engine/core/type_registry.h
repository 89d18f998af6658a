#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/method_info.h"

namespace quiver::engine {

class TraceSource;

/// Everything the engine knows of one component type: how to make and copy it, its described
/// fields (for scene files, copies and the trace) and its methods callable by name (for delayed
/// calls and button bindings).
class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const FieldList<Component>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;

    std::unique_ptr<Component> Create() const;
    /// A copy of `original`'s fields, or nullptr for a type that cannot be copied.
    std::unique_ptr<Component> Clone(const Component& original) const;
    /// `component`, of this very type, as the trace source it is; nullptr when the type is
    /// none. Spares the trace a cross-cast for every component every tick.
    const TraceSource* AsTraceSource(const Component& component) const {
        return asTraceSource_ != nullptr ? asTraceSource_(component) : nullptr;
    }
    /// False when the type keeps the empty per-frame hook: the update pass leaves it out.
    bool HasUpdate() const { return hasUpdate_; }

  private:
    template <typename T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    friend class ComponentLists;

    std::string name_;
    std::type_index type_;
    FieldList<Component> fields_;
    std::vector<MethodInfo> methods_;
    std::unique_ptr<Component> (*create_)() = nullptr;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
    const TraceSource* (*asTraceSource_)(const Component&) = nullptr;
    bool hasUpdate_ = true;
    // The scene lists a component of this type belongs in, and how many kinds there were when
    // that was worked out: a kind is a matter of type, so the first component asked answers
    // for every later one, copies included.
    mutable std::uint64_t listKinds_ = 0;
    mutable std::size_t listKindsKnown_ = 0;
};

/// Handed to a component's `static void Describe(TypeBuilder<T>& t)`, which declares its fields
/// and methods once: `t.Field("fail", &GameManager::fail); t.Method("Complete",
/// &GameManager::Complete);`
template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename Class, typename V>
    TypeBuilder& Field(std::string name, V Class::*member) {
        info_.fields_.Field(std::move(name), member);
        return *this;
    }
    template <typename Class, typename V>
    TypeBuilder& Field(std::string name, V Class::*member, FieldRange<V> range) {
        info_.fields_.Field(std::move(name), member, range);
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        return Add(std::move(name), MethodArgKind::kNone,
                   [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(int)) {
        return Add(std::move(name), MethodArgKind::kInt,
                   [method](Component& c, const MethodArg& a) {
                       (static_cast<T&>(c).*method)(a.intValue);
                   });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(float)) {
        return Add(std::move(name), MethodArgKind::kFloat,
                   [method](Component& c, const MethodArg& a) {
                       (static_cast<T&>(c).*method)(a.floatValue);
                   });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(bool)) {
        return Add(std::move(name), MethodArgKind::kBool,
                   [method](Component& c, const MethodArg& a) {
                       (static_cast<T&>(c).*method)(a.boolValue);
                   });
    }
    TypeBuilder& Method(std::string name, void (T::*method)(const std::string&)) {
        return Add(
            std::move(name), MethodArgKind::kText,
            [method](Component& c, const MethodArg& a) { (static_cast<T&>(c).*method)(a.text); });
    }

  private:
    TypeBuilder& Add(std::string name, MethodArgKind kind,
                     std::function<void(Component&, const MethodArg&)> invoke) {
        info_.methods_.push_back(MethodInfo{std::move(name), kind, std::move(invoke)});
        return *this;
    }

    friend class TypeRegistry;
    TypeInfo& info_;
};

template <typename T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

/// The component types a program knows, by name and by C++ type.
class TypeRegistry {
  public:
    static TypeRegistry& Global();

    /// Registers T under `name` (once; later calls return the first registration).
    template <typename T>
    TypeInfo& Add(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <typename T>
TypeInfo& TypeRegistry::Add(std::string name) {
    if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) {
        return const_cast<TypeInfo&>(*existing);
    }
    auto info = std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)));
    info->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (std::is_copy_constructible_v<T>) {
        info->clone_ = [](const Component& original) {
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(original)));
        };
    }
    // `&T::Update` names Component's own hook unless T or a base between declares one.
    info->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (std::is_base_of_v<TraceSource, T>) {
        info->asTraceSource_ = [](const Component& component) {
            return static_cast<const TraceSource*>(&static_cast<const T&>(component));
        };
    }
    if constexpr (Describable<T>) {
        TypeBuilder<T> builder(*info);
        T::Describe(builder);
    }
    types_.push_back(std::move(info));
    return *types_.back();
}

}  // namespace quiver::engine
