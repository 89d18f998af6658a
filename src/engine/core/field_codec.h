#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec_fwd.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// A scene file, or a value in one, that cannot be read. The message names the file, the JSON
/// path and what was expected.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// What a field needs from the reader of a scene file.
class ReadContext {
  public:
    /// Called once the whole scene exists, with the node a reference names and, for
    /// "@/path#Type", the component of that type on it (nullptr otherwise). Returns false and
    /// sets `expected` when the target does not fit the field.
    using Binder = std::function<bool(Node& node, Component* component, std::string& expected)>;

    virtual ~ReadContext() = default;
    /// Throws SceneError: the current file and JSON path, and what was expected there.
    [[noreturn]] virtual void Fail(std::string_view expected) const = 0;
    virtual void PushPath(std::string_view step) = 0;
    virtual void PopPath() = 0;
    /// A reference text "@/A/B" or "@/A/B#Type", bound after the whole scene is made.
    virtual void DeferReference(std::string reference, Binder binder) = 0;
};

/// Keeps a JSON path step for the lifetime of a scope.
class PathStep {
  public:
    PathStep(ReadContext& context, std::string_view step) : context_(context) {
        context_.PushPath(step);
    }
    ~PathStep() { context_.PopPath(); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

  private:
    ReadContext& context_;
};

/// Maps an object of an original subtree onto its copy (or itself when outside the subtree).
class Remapper {
  public:
    virtual ~Remapper() = default;
    virtual Object* Map(Object* original) const = 0;
};

// Names of an enumeration's values, in value order from 0, come from a specialisation of
// `EnumNames` (declared with the component base) for each enumeration used in a field:
// `template <> struct EnumNames<Mode> { static constexpr std::array kNames{...}; };`

template <typename T>
concept Enumeration = std::is_enum_v<T> && requires {
    EnumNames<T>::kNames;
};

template <typename T>
concept Record = requires(FieldList<T>& list) {
    T::Describe(list);
};

template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<Handle<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// -- Plain values ---------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void Read(const Json& json, bool& value, ReadContext& context) {
        if (!json.is_boolean()) {
            context.Fail("true or false");
        }
        value = json.get<bool>();
    }
    static Json Write(const bool& value) { return value; }
    static void Remap(bool&, const Remapper&) {}
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static void Read(const Json& json, T& value, ReadContext& context) {
        const auto expected = [] {
            return fmt::format("an integer from {} to {}",
                               static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                               static_cast<std::int64_t>(std::numeric_limits<T>::max()));
        };
        if (!json.is_number_integer()) {
            context.Fail(expected());
        }
        const bool fits = json.is_number_unsigned()
                              ? json.get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                              : json.get<std::int64_t>() >=
                                        static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                    json.get<std::int64_t>() <=
                                        static_cast<std::int64_t>(std::numeric_limits<T>::max());
        if (!fits) {
            context.Fail(expected());
        }
        value = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                          : static_cast<T>(json.get<std::int64_t>());
    }
    static Json Write(const T& value) { return value; }
    static void Remap(T&, const Remapper&) {}
};

/// A number that stays finite as a float; 1e39 or -1e39 would load as infinity and spread NaN
/// through everything that moves by it.
float ReadFiniteFloat(const Json& json, ReadContext& context, std::string_view expected);

template <>
struct FieldCodec<float> {
    static void Read(const Json& json, float& value, ReadContext& context) {
        value = ReadFiniteFloat(json, context, "a number");
    }
    static Json Write(const float& value) { return value; }
    static void Remap(float&, const Remapper&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& json, std::string& value, ReadContext& context) {
        if (!json.is_string()) {
            context.Fail("a text");
        }
        value = json.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
    static void Remap(std::string&, const Remapper&) {}
};

template <int N>
void ReadFloats(const Json& json, float* out, ReadContext& context) {
    const std::string expected = fmt::format("an array of {} numbers", N);
    if (!json.is_array() || json.size() != N) {
        context.Fail(expected);
    }
    for (int i = 0; i < N; ++i) {
        out[i] = ReadFiniteFloat(json[i], context, expected);
    }
}

template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& json, Vec2& value, ReadContext& context) {
        ReadFloats<2>(json, &value.x, context);
    }
    static Json Write(const Vec2& value) { return Json::array({value.x, value.y}); }
    static void Remap(Vec2&, const Remapper&) {}
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& json, Vec3& value, ReadContext& context) {
        ReadFloats<3>(json, &value.x, context);
    }
    static Json Write(const Vec3& value) { return Json::array({value.x, value.y, value.z}); }
    static void Remap(Vec3&, const Remapper&) {}
};

/// Colours read as "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(const Json& json, Color& value, ReadContext& context);
    static Json Write(const Color& value);
    static void Remap(Color&, const Remapper&) {}
};

template <Enumeration E>
struct FieldCodec<E> {
    static std::string Expected() {
        std::string names;
        for (std::string_view name : EnumNames<E>::kNames) {
            names += names.empty() ? "one of " : ", ";
            names += name;
        }
        return names;
    }
    static void Read(const Json& json, E& value, ReadContext& context) {
        if (json.is_string()) {
            const auto& names = EnumNames<E>::kNames;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (json.get<std::string>() == names[i]) {
                    value = static_cast<E>(i);
                    return;
                }
            }
        }
        context.Fail(Expected());
    }
    static Json Write(const E& value) {
        const auto index = static_cast<std::size_t>(value);
        const auto& names = EnumNames<E>::kNames;
        return index < names.size() ? Json(std::string(names[index])) : Json(index);
    }
    static void Remap(E&, const Remapper&) {}
};

// -- References -----------------------------------------------------------------------------

/// Writes a reference as "@/A/B" or "@/A/B#Type"; null when empty.
Json WriteReference(const Node* node, const Component* component);

template <typename T>
struct FieldCodec<Handle<T>> {
    static void Read(const Json& json, Handle<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.Reset();
            return;
        }
        if (!json.is_string() || !json.get<std::string>().starts_with("@/")) {
            context.Fail("a reference \"@/path\" or null");
        }
        Handle<T>* slot = &value;
        context.DeferReference(json.get<std::string>(),
                               [slot](Node& node, Component* component, std::string& expected) {
                                   return Bind(node, component, *slot, expected);
                               });
    }
    static bool Bind(Node& node, Component* component, Handle<T>& slot, std::string& expected) {
        if constexpr (std::is_same_v<T, Node>) {
            slot = &node;
            return component == nullptr || (expected = "a node reference without #Type", false);
        } else {
            T* typed = component != nullptr ? dynamic_cast<T*>(component) : node.GetComponent<T>();
            if (typed == nullptr) {
                expected = "a reference to a node with the right component";
                return false;
            }
            slot = typed;
            return true;
        }
    }
    static Json Write(const Handle<T>& value) {
        if constexpr (std::is_same_v<T, Node>) {
            return WriteReference(value.Get(), nullptr);
        } else {
            const T* target = value.Get();
            return WriteReference(target != nullptr ? &target->node() : nullptr, target);
        }
    }
    static void Remap(Handle<T>& value, const Remapper& remapper) {
        if (T* target = value.Get()) {
            value = static_cast<T*>(remapper.Map(target));
        }
    }
};

// -- Arrays and records ---------------------------------------------------------------------

/// Arrays of any value kind; a codec that checks the array as a whole builds on this.
template <typename T>
struct VectorCodec {
    static void Read(const Json& json, std::vector<T>& value, ReadContext& context) {
        if (!json.is_array()) {
            context.Fail("an array");
        }
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            PathStep step(context, std::to_string(i));
            FieldCodec<T>::Read(json[i], value[i], context);
        }
    }
    static Json Write(const std::vector<T>& value) {
        Json array = Json::array();
        for (const T& element : value) {
            array.push_back(FieldCodec<T>::Write(element));
        }
        return array;
    }
    static void Remap(std::vector<T>& value, const Remapper& remapper) {
        for (T& element : value) {
            FieldCodec<T>::Remap(element, remapper);
        }
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> : VectorCodec<T> {};

/// A fixed pool: a scene file may list up to N entries from the first; the rest keep their
/// values.
template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(const Json& json, std::array<T, N>& value, ReadContext& context) {
        if (!json.is_array() || json.size() > N) {
            context.Fail(fmt::format("an array of at most {} entries", N));
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            PathStep step(context, std::to_string(i));
            FieldCodec<T>::Read(json[i], value[i], context);
        }
    }
    static Json Write(const std::array<T, N>& value) {
        Json array = Json::array();
        for (const T& element : value) {
            array.push_back(FieldCodec<T>::Write(element));
        }
        return array;
    }
    static void Remap(std::array<T, N>& value, const Remapper& remapper) {
        for (T& element : value) {
            FieldCodec<T>::Remap(element, remapper);
        }
    }
};

/// One described field of an Owner (a component base or a record).
template <typename Owner>
class FieldAccess {
  public:
    explicit FieldAccess(std::string name) : name_(std::move(name)) {}
    virtual ~FieldAccess() = default;
    const std::string& name() const { return name_; }
    virtual void Read(Owner& owner, const Json& json, ReadContext& context) const = 0;
    virtual Json Write(const Owner& owner) const = 0;
    virtual void Remap(Owner& owner, const Remapper& remapper) const = 0;

  private:
    std::string name_;
};

template <typename Owner, typename Class, typename T>
class MemberField final : public FieldAccess<Owner> {
  public:
    MemberField(std::string name, T Class::*member)
        : FieldAccess<Owner>(std::move(name)), member_(member) {}
    void Read(Owner& owner, const Json& json, ReadContext& context) const override {
        FieldCodec<T>::Read(json, static_cast<Class&>(owner).*member_, context);
    }
    Json Write(const Owner& owner) const override {
        return FieldCodec<T>::Write(static_cast<const Class&>(owner).*member_);
    }
    void Remap(Owner& owner, const Remapper& remapper) const override {
        FieldCodec<T>::Remap(static_cast<Class&>(owner).*member_, remapper);
    }

  private:
    T Class::*member_;
};

/// The inclusive bounds a number field keeps when a scene file sets it.
template <typename T>
struct FieldRange {
    T min;
    T max;
};

/// A member field whose value a scene file may only set within a range, for counts that size
/// buffers or loops.
template <typename Owner, typename Class, typename T>
class BoundedField final : public FieldAccess<Owner> {
  public:
    BoundedField(std::string name, T Class::*member, FieldRange<T> range)
        : FieldAccess<Owner>(std::move(name)), member_(member), range_(range) {}
    void Read(Owner& owner, const Json& json, ReadContext& context) const override {
        T value{};
        FieldCodec<T>::Read(json, value, context);
        if (value < range_.min || value > range_.max) {
            context.Fail(fmt::format("a number from {} to {}", range_.min, range_.max));
        }
        static_cast<Class&>(owner).*member_ = value;
    }
    Json Write(const Owner& owner) const override {
        return FieldCodec<T>::Write(static_cast<const Class&>(owner).*member_);
    }
    void Remap(Owner&, const Remapper&) const override {}

  private:
    T Class::*member_;
    FieldRange<T> range_;
};

/// The described fields of a record or component type, in declaration order.
template <typename Owner>
class FieldList {
  public:
    template <typename Class, typename T>
    void Field(std::string name, T Class::*member) {
        fields_.push_back(std::make_unique<MemberField<Owner, Class, T>>(std::move(name), member));
    }
    template <typename Class, typename T>
    void Field(std::string name, T Class::*member, FieldRange<T> range) {
        fields_.push_back(
            std::make_unique<BoundedField<Owner, Class, T>>(std::move(name), member, range));
    }
    const FieldAccess<Owner>* Find(std::string_view name) const {
        for (const auto& field : fields_) {
            if (field->name() == name) {
                return field.get();
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<FieldAccess<Owner>>>& fields() const { return fields_; }

    /// Reads a JSON object of fields; unknown keys fail, missing keys keep their values.
    void ReadObject(Owner& owner, const Json& json, ReadContext& context,
                    std::string_view skipKey = {}) const {
        if (!json.is_object()) {
            context.Fail("an object");
        }
        for (const auto& [key, value] : json.items()) {
            if (key == skipKey) {
                continue;
            }
            PathStep step(context, key);
            const FieldAccess<Owner>* field = Find(key);
            if (field == nullptr) {
                context.Fail(UnknownFieldMessage(key));
            }
            field->Read(owner, value, context);
        }
    }
    Json WriteObject(const Owner& owner) const {
        Json object = Json::object();
        for (const auto& field : fields_) {
            object[field->name()] = field->Write(owner);
        }
        return object;
    }
    void RemapAll(Owner& owner, const Remapper& remapper) const {
        for (const auto& field : fields_) {
            field->Remap(owner, remapper);
        }
    }

  private:
    std::string UnknownFieldMessage(const std::string& key) const {
        std::string known;
        for (const auto& field : fields_) {
            known += known.empty() ? "" : ", ";
            known += field->name();
        }
        return "a known field (\"" + key + "\" is not one" +
               (known.empty() ? std::string(")") : "; known: " + known + ")");
    }

    std::vector<std::unique_ptr<FieldAccess<Owner>>> fields_;
};

template <Record R>
struct FieldCodec<R> {
    static const FieldList<R>& Fields() {
        static const FieldList<R> list = [] {
            FieldList<R> built;
            R::Describe(built);
            return built;
        }();
        return list;
    }
    static void Read(const Json& json, R& value, ReadContext& context) {
        Fields().ReadObject(value, json, context);
    }
    static Json Write(const R& value) { return Fields().WriteObject(value); }
    static void Remap(R& value, const Remapper& remapper) { Fields().RemapAll(value, remapper); }
};

}  // namespace quiver::engine
