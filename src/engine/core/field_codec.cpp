/*
 * Reads finite floats and colours from JSON, and writes colours and references back. Bad input
 * goes to `ReadContext::Fail`, which throws, so the code after a check can rely on it. Values are
 * assigned only once fully read, so a failed read leaves the target as it was.
 */
#include "engine/core/field_codec.h"

#include <cmath>
#include <cstdio>

#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

bool ParseHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    unsigned channels[4] = {0, 0, 0, 255};
    // Two digits per channel after the '#': 7 characters give (7 - 1) / 2 = 3 channels and alpha
    // keeps its 255, while 9 characters give 4.
    const int count = static_cast<int>((text.size() - 1) / 2);
    for (int i = 0; i < count; ++i) {
        const std::string pair = text.substr(1 + 2 * i, 2);
        char* end = nullptr;
        const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        // `strtoul` stops at the first character it cannot use, so "1G" ends after one character
        // and is refused.
        if (end != pair.c_str() + 2) {
            return false;
        }
        channels[i] = static_cast<unsigned>(value);
    }
    // Scales 0..255 to 0..1: "80" is 128, which becomes about 0.502.
    color = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
             channels[3] / 255.0f};
    return true;
}

}  // namespace

float ReadFiniteFloat(const Json& json, ReadContext& context, std::string_view expected) {
    if (!json.is_number()) {
        context.Fail(expected);
    }
    const float value = json.get<float>();
    if (!std::isfinite(value)) {
        context.Fail(fmt::format("{} within a float's range (about +-3.4e38)", expected));
    }
    return value;
}

void FieldCodec<Color>::Read(const Json& json, Color& value, ReadContext& context) {
    static constexpr const char* kExpected =
        "a colour \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers";
    if (json.is_string()) {
        if (!ParseHexColor(json.get<std::string>(), value)) {
            context.Fail(kExpected);
        }
        return;
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
        context.Fail(kExpected);
    }
    // Alpha stays 1 when the array has only three numbers. Array entries are used as they are,
    // without the division by 255 that hex pairs get.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < json.size(); ++i) {
        channels[i] = ReadFiniteFloat(json[i], context, kExpected);
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
}

Json FieldCodec<Color>::Write(const Color& value) {
    return Json::array({value.r, value.g, value.b, value.a});
}

Json WriteReference(const Node* node, const Component* component) {
    if (node == nullptr) {
        return nullptr;
    }
    std::string text = "@" + node->Path();
    // A component of an unregistered type has no name to write, so the text then names only its
    // node.
    if (component != nullptr && component->type() != nullptr) {
        text += "#" + component->type()->name();
    }
    return text;
}

}  // namespace quiver::engine
