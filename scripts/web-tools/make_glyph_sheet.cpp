// Makes the glyph sheet the browser build ships, so a page never computes it on start:
//   make_glyph_sheet FONT SHEET
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/render/gl/glyph_sheet_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_glyph_sheet FONT SHEET\n");
        return 2;
    }
    const std::filesystem::path sheet = argv[2];
    std::error_code ignored;
    std::filesystem::remove(sheet, ignored);
    try {
        quiver::engine::GlyphSheetFile::LoadOrBuild(argv[1], sheet);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_glyph_sheet: %s\n", error.what());
        return 1;
    }
    if (!std::filesystem::exists(sheet)) {
        std::fprintf(stderr, "make_glyph_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
