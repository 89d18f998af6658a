#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/gl/glyph_sheet.h"

namespace quiver::engine {

/// A GlyphSheet kept on disk between runs, so a font's distance field is computed once and
/// not on every start. The file names its format and the font it came from (a hash of the
/// font's bytes) and ends with a checksum; a file that does not match in every respect reads
/// as no file and is built anew.
class GlyphSheetFile {
  public:
    /// The sheet of `fontPath`: read from `file` when that holds one of this very font, else
    /// built and stored there for the next run (a failed store is logged, never thrown).
    /// Throws std::runtime_error only when the font itself cannot be read.
    static GlyphSheet LoadOrBuild(const std::string& fontPath, const std::filesystem::path& file);
    /// The sheet of `fontPath` kept in `file`, when there is one; never builds, so it needs no
    /// font rasteriser and may run on any thread.
    static std::optional<GlyphSheet> ReadKept(const std::string& fontPath,
                                              const std::filesystem::path& file);

    /// The sheet in `file` when it is whole and was made from the font with `fontKey`.
    static std::optional<GlyphSheet> Read(const std::filesystem::path& file, std::uint64_t fontKey);
    /// Stores `sheet` whole or not at all (written beside `file`, then renamed over it).
    static bool Write(const std::filesystem::path& file, std::uint64_t fontKey,
                      const GlyphSheet& sheet);
    /// What identifies a font's sheet: its bytes and the way sheets are made from them.
    /// None when the font cannot be read.
    static std::optional<std::uint64_t> FontKey(const std::string& fontPath);
};

}  // namespace quiver::engine
