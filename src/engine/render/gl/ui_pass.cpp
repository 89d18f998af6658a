/*
 * Turns the graphics of one canvas into a batch of rectangles and submits it. Draw gathers the
 * graphics, opens the batch, lets DrawGraphic pick a painter by each graphic's concrete type, and
 * submits at the end, so what is added later lies over what came before. The texture cache is
 * shared by the canvases of a frame, which is why EndFrame stands apart from Draw.
 */
#include "engine/render/gl/ui_pass.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/render/gl/glyph_sheet_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace quiver::engine {
namespace {

// The one panel shadow of the UI: straight down, soft, faint.
constexpr float kShadowDrop = 10.0f;      // canvas units
constexpr float kShadowSoftness = 28.0f;  // canvas units
constexpr float kShadowAlpha = 0.28f;

}  // namespace

UiPass::UiPass(const std::filesystem::path& cacheDir, std::optional<GlyphSheet> keptGlyphs) {
    try {
        // A kept sheet needs neither the font path nor the cache path. Otherwise an empty
        // `cacheDir` is passed on empty, because joining it with the file name would give a
        // relative path in the working directory.
        atlas_ = keptGlyphs
                     ? std::make_unique<GlyphAtlas>(*keptGlyphs)
                     : std::make_unique<GlyphAtlas>(
                           kFontPath, cacheDir.empty() ? cacheDir : cacheDir / kSheetFileName);
        // The painter refers to the atlas, so it is made second. If either step throws, text_
        // stays null, and that is the pointer DrawGraphic tests.
        text_ = std::make_unique<TextPainter>(*atlas_);
    } catch (const std::exception& error) {
        Log::Write(std::string("UI text is off: ") + error.what());
    }
    graphics_.reserve(512);
}

std::optional<GlyphSheet> UiPass::ReadKeptGlyphSheet(const std::filesystem::path& cacheDir) {
    if (cacheDir.empty()) {
        return std::nullopt;
    }
    return GlyphSheetFile::ReadKept(kFontPath, cacheDir / kSheetFileName);
}

void UiPass::Draw(const Canvas& canvas, int width, int height) {
    canvas.CollectGraphics(graphics_);
    batch_.Begin(width, height);
    for (const Graphic* graphic : graphics_) {
        DrawGraphic(*graphic);
    }
    batch_.Draw();
}

void UiPass::EndFrame() {
    textures_.DropUnused();
}

void UiPass::DrawGraphic(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(*image);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        DrawRawImage(*raw);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (text_ != nullptr) {
            batch_.UseTexture(atlas_->texture());
            text_->Paint(*text, batch_);
        }
    }
}

void UiPass::DrawImage(const Image& image) {
    const PixelRect rect = image.ScreenRect();
    const Color color = image.DrawColor();
    if (color.a <= 0.0f || rect.Size().x <= 0.0f || rect.Size().y <= 0.0f) {
        return;
    }
    // With no sprite name, or when Paint returns false, the image falls through to the plain shape
    // below.
    if (!image.sprite.empty() && sprites_.Paint(image.sprite, rect, color, batch_)) {
        return;
    }
    UiShape shape;
    shape.halfSize = rect.Size() * 0.5f;
    shape.radius = std::max(image.CornerRadiusPixels(), 0.0f);
    // The shadow goes into the batch before its panel, so the panel covers its middle. At a pixel
    // scale of 2 it drops 20 pixels and is 56 soft; at an alpha of 0.9 its own alpha is 0.252.
    // Images below 0.9 get none, as it would show through them.
    if (shape.radius > 0.0f && color.a >= 0.9f) {
        // Rounded panels and buttons stand off the page a little.
        const float scale = image.PixelScale();
        UiShape shadow = shape;
        shadow.softness = kShadowSoftness * scale;
        batch_.AddRoundRect(rect.Center() - Vec2(0.0f, kShadowDrop * scale), shadow,
                            Color{0.0f, 0.0f, 0.05f, kShadowAlpha * color.a});
    }
    batch_.AddRoundRect(rect.Center(), shape, color);
}

void UiPass::DrawRawImage(const RawImage& image) {
    const GLuint texture = textures_.Get(image.texture);
    const PixelRect rect = image.ScreenRect();
    if (texture == 0) {
        return;
    }
    batch_.UseTexture(texture);
    // Pictures keep their top row first, at texture row 0.
    batch_.AddRect(rect.min, rect.max, Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f), image.DrawColor(),
                   UiFill::kTexture);
}

}  // namespace quiver::engine
