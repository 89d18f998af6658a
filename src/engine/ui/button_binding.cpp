/*
 * Connects buttons in scene data to component methods by name. FieldCodec turns the JSON argument
 * into a tagged value and back, and Invoke resolves node, component type, component and method in
 * that order before it makes the call. Nothing found is kept between calls, so a component added
 * to or removed from the target since the last tap is taken into account.
 */
#include "engine/ui/button_binding.h"

#include <typeindex>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

std::string_view KindName(MethodArgKind kind) {
    switch (kind) {
        case MethodArgKind::kNone:
            return "no argument";
        case MethodArgKind::kInt:
            return "an integer";
        case MethodArgKind::kFloat:
            return "a number";
        case MethodArgKind::kBool:
            return "true or false";
        case MethodArgKind::kText:
            return "a text";
    }
    return "?";
}

/// Integers widen to numbers; a missing argument stands for the parameter's default.
bool Fits(MethodArgKind given, MethodArgKind taken) {
    // An integer can stand in for a number because Read fills `floatValue` for integers too. The
    // reverse is refused: 2.5 does not fit a method that takes an integer.
    return given == taken || given == MethodArgKind::kNone ||
           (given == MethodArgKind::kInt && taken == MethodArgKind::kFloat);
}

// Matches the exact dynamic type, so a component of a class derived from `type` is passed over. If
// the node holds several of the type, the first one is returned.
Component* FindComponentOfType(const Node& node, const TypeInfo& type) {
    for (const auto& component : node.components()) {
        const Component& held = *component;
        if (std::type_index(typeid(held)) == type.type()) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

void FieldCodec<BindingArgument>::Read(const Json& json, BindingArgument& value,
                                       ReadContext& context) {
    // Clears what an earlier read left behind, so null yields no argument and the fields that the
    // new kind does not use hold their defaults.
    value = BindingArgument{};
    if (json.is_null()) {
        return;
    }
    if (json.is_boolean()) {
        value.kind = MethodArgKind::kBool;
        value.boolValue = json.get<bool>();
    } else if (json.is_number_integer()) {
        // Tested before is_number(), which is true for integers as well. For 3 this stores
        // `intValue` 3 and `floatValue` 3.0, so the binding suits methods of either kind.
        value.kind = MethodArgKind::kInt;
        value.intValue = json.get<int>();
        value.floatValue = static_cast<float>(value.intValue);
    } else if (json.is_number()) {
        value.kind = MethodArgKind::kFloat;
        value.floatValue = json.get<float>();
    } else if (json.is_string()) {
        value.kind = MethodArgKind::kText;
        value.text = json.get<std::string>();
    } else {
        context.Fail("an integer, a number, true or false, a text or null");
    }
}

Json FieldCodec<BindingArgument>::Write(const BindingArgument& value) {
    switch (value.kind) {
        case MethodArgKind::kNone:
            // Becomes JSON null, which Read turns back into "no argument".
            return nullptr;
        case MethodArgKind::kInt:
            return value.intValue;
        case MethodArgKind::kFloat:
            return value.floatValue;
        case MethodArgKind::kBool:
            return value.boolValue;
        case MethodArgKind::kText:
            return value.text;
    }
    return nullptr;
}

void ButtonBinding::Describe(FieldList<ButtonBinding>& f) {
    f.Field("target", &ButtonBinding::target);
    f.Field("component", &ButtonBinding::component);
    f.Field("method", &ButtonBinding::method);
    f.Field("argument", &ButtonBinding::argument);
}

void ButtonBinding::Invoke(const Node& button) const {
    // Returns nothing, which lets each check below log its reason and leave in a single `return
    // fail(...)`.
    const auto fail = [&](std::string_view why) {
        Log::Write("Button " + button.Path() + ": " + component + "." + method +
                   " not called: " + std::string(why));
    };
    Node* node = target.Get();
    if (node == nullptr) {
        return fail("no target node");
    }
    const TypeInfo* type = TypeRegistry::Global().Find(component);
    if (type == nullptr) {
        return fail("no component type of that name");
    }
    // The type may be registered and still be absent from this node, hence a message of its own.
    Component* receiver = FindComponentOfType(*node, *type);
    if (receiver == nullptr) {
        return fail("no such component on " + node->Path());
    }
    const MethodInfo* callee = type->FindMethod(method);
    if (callee == nullptr) {
        return fail("no such method");
    }
    // Checked before the call because the method reads the field for its own kind: a text given to
    // an integer method would otherwise arrive as the default number.
    if (!Fits(argument.kind, callee->arg)) {
        return fail("it takes " + std::string(KindName(callee->arg)) + ", the binding gives " +
                    std::string(KindName(argument.kind)));
    }
    // Here `receiver` has exactly the type that `callee` was looked up in, and the argument fits.
    callee->invoke(*receiver, argument);
}

}  // namespace quiver::engine
