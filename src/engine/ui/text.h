#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace quiver::engine {

/// Where a text sits in its rectangle.
enum class TextAlignment {
    kUpperLeft,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> kNames{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

/// A text label. Labels do not catch the pointer unless the scene asks, so a caption on a
/// button never stands in the button's way.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;  // canvas units
    TextAlignment alignment = TextAlignment::kMiddleCenter;
    bool outline = false;  // drawn with a dark outline, for text over busy backgrounds
    /// Never wraps: the font shrinks until the widest line fits the rectangle's width, so a
    /// number of any length stays on one line.
    bool shrinkToFit = false;

    void SetText(std::string_view value) { text.assign(value); }
    /// The font size in screen pixels, after the canvas and local scales.
    float FontPixelSize() const { return fontSize * PixelScale(); }

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace quiver::engine
