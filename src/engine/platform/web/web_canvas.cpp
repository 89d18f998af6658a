/*
 * Creates a WebGL 2 context on the page's canvas and keeps the canvas's pixel size equal to its
 * CSS size times the device pixel ratio. The constructor measures once, so size and ratio are set
 * before anyone reads them, and later FollowPageSize calls refresh them. SafeInsets scales by the
 * ratio stored at the last measurement, so measure first when the page may have changed.
 */
#include "engine/platform/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

namespace quiver::engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// The page measures env(safe-area-inset-*) on a probe element (see index.html): CSS pixels,
// in the order left, right, top, bottom.
// clang-format off
EM_JS(void, quiver_read_safe_area, (int* out), {
    const insets = (Module.quiverSafeArea && Module.quiverSafeArea()) || [0, 0, 0, 0];
    for (let i = 0; i < 4; ++i) {
        // HEAP32 is indexed in ints, so the byte address is divided by 4. Missing or NaN insets
        // become 0, and negative ones are raised to 0.
        HEAP32[(out >> 2) + i] = Math.max(0, Math.round(insets[i] || 0));
    }
});
// clang-format on

}  // namespace

WebCanvas::WebCanvas() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = true;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        throw std::runtime_error("this browser has no WebGL 2");
    }
    emscripten_webgl_make_context_current(context_);
    FollowPageSize();
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::FollowPageSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * pixelRatio_));
    const int height = static_cast<int>(std::lround(cssHeight * pixelRatio_));
    // Setting a canvas's size clears its picture even when the numbers are the same, so an
    // unchanged size stops here; the ratio above is refreshed either way. A 390 by 844 CSS canvas
    // at ratio 3 gives 1170 by 2532.
    if (width == drawableWidth_ && height == drawableHeight_) {
        return false;
    }
    drawableWidth_ = width;
    drawableHeight_ = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

ScreenInsets WebCanvas::SafeInsets() const {
    int css[4] = {0, 0, 0, 0};
    quiver_read_safe_area(css);
    const auto pixels = [this](int value) {
        return static_cast<int>(std::lround(value * pixelRatio_));
    };
    return ScreenInsets{pixels(css[0]), pixels(css[1]), pixels(css[2]), pixels(css[3])};
}

}  // namespace quiver::engine
