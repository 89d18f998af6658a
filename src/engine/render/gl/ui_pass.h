#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/render/gl/sprite_painter.h"
#include "engine/render/gl/text_painter.h"
#include "engine/render/gl/ui_batch.h"

namespace quiver::engine {

class Canvas;
class Graphic;
class Image;
class RawImage;

/// Draws canvases over the picture, each one's graphics in scene order: images as flat or
/// rounded rectangles or named sprites, raw images as pictures, texts in DejaVu Sans Bold.
class UiPass {
  public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static constexpr const char* kSheetFileName = "glyph_sheet.bin";

    /// With a `cacheDir`, the font's glyph sheet is kept there between runs. A sheet read
    /// before (ReadKeptGlyphSheet) is used as it is.
    explicit UiPass(const std::filesystem::path& cacheDir = {},
                    std::optional<GlyphSheet> keptGlyphs = {});

    /// The font's glyph sheet kept in `cacheDir`, when there is a current one: it can be read
    /// on another thread while the window opens. None without a `cacheDir`.
    static std::optional<GlyphSheet> ReadKeptGlyphSheet(const std::filesystem::path& cacheDir);

    /// One canvas with its whole tree, nested canvases included.
    void Draw(const Canvas& canvas, int width, int height);
    /// Called once a frame's canvases are drawn: frees the pictures no longer shown.
    void EndFrame();

  private:
    void DrawGraphic(const Graphic& graphic);
    void DrawImage(const Image& image);
    void DrawRawImage(const RawImage& image);

    UiBatch batch_;
    std::unique_ptr<GlyphAtlas> atlas_;  // none when the font cannot be read: no text then
    std::unique_ptr<TextPainter> text_;
    SpritePainter sprites_;
    GlTextureCache textures_;
    std::vector<Graphic*> graphics_;
};

}  // namespace quiver::engine
