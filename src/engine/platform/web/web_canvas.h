#pragma once

#include "engine/core/input.h"

namespace quiver::engine {

/// The page's full-window canvas with its WebGL 2 context. The canvas keeps the page's size in
/// CSS pixels; its picture is that size times the device's pixel ratio, so it is drawn sharp.
class WebCanvas {
  public:
    /// Makes the WebGL 2 context current; throws std::runtime_error when the browser has none.
    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Follows the page's size and pixel ratio; true when the picture's size changed.
    bool FollowPageSize();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// Drawable pixels per CSS pixel.
    double pixelRatio() const { return pixelRatio_; }
    /// The page's safe area (CSS env(safe-area-inset-*)) in drawable pixels.
    ScreenInsets SafeInsets() const;

  private:
    int context_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    double pixelRatio_ = 1.0;
};

}  // namespace quiver::engine
