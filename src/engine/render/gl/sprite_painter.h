#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/ui/pixel_rect.h"

namespace quiver::engine {

class UiBatch;

/// The UI's named sprites, drawn by code from rounded rectangles, rings and triangles and
/// tinted by the image colour. Round sprites fill their rectangle; pictograms keep their
/// proportions in the largest square that fits.
///
/// Names: "circle", "ring", "hand" (a pointing hand, finger up), "arrow" (pointing right),
/// "arrowleft", "arrowup", "arrowdown", "play", "star", "coin", "key", "lock", "check",
/// "cross", "home", "retry", "sound", "mute", "vibrate", "bow", "chest", "gear".
class SpritePainter {
  public:
    SpritePainter() { reported_.reserve(8); }

    /// Draws `name` over `rect`; false (and one log line per name) when there is no such sprite.
    bool Paint(std::string_view name, const PixelRect& rect, const Color& color, UiBatch& batch);

  private:
    void ReportUnknown(std::string_view name);

    std::vector<std::string> reported_;
};

}  // namespace quiver::engine
