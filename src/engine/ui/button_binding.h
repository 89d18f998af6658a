#pragma once

#include <string>

#include "engine/core/field_codec_fwd.h"
#include "engine/core/handle.h"
#include "engine/core/method_info.h"
#include "engine/core/node.h"

namespace quiver::engine {

/// The argument a binding passes, written in the scene as a plain JSON value: an integer, a
/// number with a fraction, true/false or a text; absent or null for none.
struct BindingArgument : MethodArg {};

template <>
struct FieldCodec<BindingArgument> {
    static void Read(const Json& json, BindingArgument& value, ReadContext& context);
    static Json Write(const BindingArgument& value);
    static void Remap(BindingArgument&, const Remapper&) {}
};

/// One action of a button: a method, registered under `method` by the component type named
/// `component`, on the node `target`.
/// `{ "target": "@/Canvas/Fail", "component": "Fail", "method": "OnRetryClick" }`
/// `{ "target": "@/UI", "component": "UIManager", "method": "ShowGarage", "argument": true }`
struct ButtonBinding {
    Handle<Node> target;
    std::string component;
    std::string method;
    BindingArgument argument;

    /// Calls the method. A missing target, component or method, or an argument of the wrong
    /// kind, writes one log line naming `button` and calls nothing. A method that takes an
    /// argument bound without one receives 0, false or the empty text.
    void Invoke(const Node& button) const;

    static void Describe(FieldList<ButtonBinding>& f);
};

}  // namespace quiver::engine
