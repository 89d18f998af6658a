/*
 * Keeps a built glyph sheet in a binary file and takes it back only when checksum, format, font
 * key and sizes all agree. LoadOrBuild hashes the font, tries Read with that key, and otherwise
 * builds the sheet and hands it to Write; ReadKept stops after the reading. The file carries no
 * field names or offsets, so Read and Write must go through the values in the same order: header,
 * glyph records, pixels, then a checksum over all that precedes it.
 */
#include "engine/render/gl/glyph_sheet_file.h"

#include <cstring>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace quiver::engine {
namespace {

constexpr std::uint32_t kMagic = 0x51475348;  // "QGSH"
// Raise whenever the sheet's making or this layout changes, so old files are rebuilt.
constexpr std::uint32_t kFormat = 2;
// A sheet of 224 glyphs at the base size is about a megabyte; far more is not one of ours.
constexpr std::uintmax_t kMaxSheetBytes = 16u << 20;
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
// At 1024 bytes a row this allows 8 MiB of pixels, which fits under kMaxSheetBytes together with
// the header and glyph records.
constexpr int kMaxHeight = 8192;

// Passing an earlier result as `hash` continues it, so hashing two pieces in turn equals hashing
// them joined. FontKey relies on this; an empty span returns `hash` unchanged.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes,
                    std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

/// Appends plain values in this machine's byte order; the magic number read back in another
/// order does not match, so such a file is only rebuilt.
class Writer {
  public:
    // Copies the object's raw bytes, so T must be a plain value without pointers or padding, and
    // its width is part of the file layout.
    template <typename T>
    void Put(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        data.insert(data.end(), bytes, bytes + sizeof(T));
    }
    // One flag byte and nine floats make 37 bytes a glyph. TakeGlyph lists the fields in the same
    // order, and the two must change together.
    void PutGlyph(const GlyphSheet::Glyph& glyph) {
        Put<std::uint8_t>(glyph.present ? 1 : 0);
        for (const float value :
             {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y, glyph.offset.x,
              glyph.offset.y, glyph.size.x, glyph.size.y, glyph.advance}) {
            Put(value);
        }
    }
    std::vector<std::uint8_t> data;
};

/// Takes values back in the order they were put; once anything is short, every read fails.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
    template <typename T>
    bool Take(T& value) {
        // at_ never passes the end, so the subtraction cannot wrap. A short read leaves both the
        // value and the position as they were.
        if (data_.size() - at_ < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, data_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool TakeGlyph(GlyphSheet::Glyph& glyph) {
        std::uint8_t present = 0;
        // A flag other than 0 or 1 counts as damage. Once `whole` is false, the && below skips the
        // remaining reads.
        bool whole = Take(present) && present <= 1;
        glyph.present = present == 1;
        for (float* value :
             {&glyph.uvMin.x, &glyph.uvMin.y, &glyph.uvMax.x, &glyph.uvMax.y, &glyph.offset.x,
              &glyph.offset.y, &glyph.size.x, &glyph.size.y, &glyph.advance}) {
            whole = whole && Take(*value);
        }
        return whole;
    }
    std::size_t left() const { return data_.size() - at_; }
    std::span<const std::uint8_t> Rest() const { return data_.subspan(at_); }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // read fails when fewer than `size` bytes arrive, as when the file shrinks after it was
    // measured. An empty file gives an empty vector, not none.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

GlyphSheet GlyphSheetFile::LoadOrBuild(const std::string& fontPath,
                                       const std::filesystem::path& file) {
    // Without a key the file is neither read nor written. Build still runs, and throws if the font
    // cannot be opened; a font over kMaxFontBytes is thus built on each call.
    const std::optional<std::uint64_t> key = FontKey(fontPath);
    if (key) {
        if (std::optional<GlyphSheet> kept = Read(file, *key)) {
            return std::move(*kept);
        }
    }
    GlyphSheet sheet = GlyphSheet::Build(fontPath);
    if (key && !Write(file, *key, sheet)) {
        Log::Write("text: cannot keep the glyph sheet in " + file.string() +
                   "; it is made again next start");
    }
    return sheet;
}

std::optional<GlyphSheet> GlyphSheetFile::ReadKept(const std::string& fontPath,
                                                   const std::filesystem::path& file) {
    const std::optional<std::uint64_t> key = FontKey(fontPath);
    return key ? Read(file, *key) : std::nullopt;
}

std::optional<GlyphSheet> GlyphSheetFile::Read(const std::filesystem::path& file,
                                               std::uint64_t fontKey) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, kMaxSheetBytes);
    // Comes before the subtraction below, which would wrap for a file shorter than the checksum.
    if (!bytes || bytes->size() < sizeof(std::uint64_t)) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> body(bytes->data(), bytes->size() - sizeof(std::uint64_t));
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes->data() + body.size(), sizeof(checksum));
    if (checksum != Fnv1a(body)) {
        return std::nullopt;
    }
    Reader reader(body);
    std::uint32_t magic = 0;
    std::uint32_t format = 0;
    std::uint64_t key = 0;
    std::uint32_t glyphCount = 0;
    GlyphSheet sheet;
    // The || chain stops at the first failure, so each value is tested only after it was taken.
    // Its order is the file layout, and the height is bounded before the pixel count is computed
    // from it.
    if (!reader.Take(magic) || magic != kMagic || !reader.Take(format) || format != kFormat ||
        !reader.Take(key) || key != fontKey || !reader.Take(glyphCount) ||
        glyphCount != sheet.glyphs.size() || !reader.Take(sheet.ascent) ||
        !reader.Take(sheet.descent) || !reader.Take(sheet.lineSkip) || !reader.Take(sheet.height) ||
        sheet.height < 1 || sheet.height > kMaxHeight) {
        return std::nullopt;
    }
    for (GlyphSheet::Glyph& glyph : sheet.glyphs) {
        if (!reader.TakeGlyph(glyph)) {
            return std::nullopt;
        }
    }
    const std::size_t pixelCount =
        static_cast<std::size_t>(GlyphSheet::kWidth) * static_cast<std::size_t>(sheet.height);
    // The match must be exact: a height of 300 needs 307200 bytes, and a surplus is refused like a
    // shortage.
    if (reader.left() != pixelCount) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t> pixels = reader.Rest();
    sheet.pixels.assign(pixels.begin(), pixels.end());
    return sheet;
}

bool GlyphSheetFile::Write(const std::filesystem::path& file, std::uint64_t fontKey,
                           const GlyphSheet& sheet) {
    Writer writer;
    // The header, 224 records of 37 bytes and the checksum come to 8332 bytes, so the extra 16384
    // spare the vector from growing.
    writer.data.reserve(sheet.pixels.size() + 16384);
    writer.Put(kMagic);
    writer.Put(kFormat);
    writer.Put(fontKey);
    writer.Put(static_cast<std::uint32_t>(sheet.glyphs.size()));
    writer.Put(sheet.ascent);
    writer.Put(sheet.descent);
    writer.Put(sheet.lineSkip);
    writer.Put(sheet.height);
    for (const GlyphSheet::Glyph& glyph : sheet.glyphs) {
        writer.PutGlyph(glyph);
    }
    writer.data.insert(writer.data.end(), sheet.pixels.begin(), sheet.pixels.end());
    // The hash is computed before Put appends it, so it covers all the bytes before itself and not
    // its own.
    writer.Put(Fnv1a(writer.data));

    std::filesystem::path partial = file;
    // The suffix follows the whole name, so the partial file shares the directory of `file` and
    // the rename need not cross file systems.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(writer.data.data()),
                  static_cast<std::streamsize>(writer.data.size()));
        // Closing flushes what is still buffered, so the test after it also catches a disk that
        // fills up at the last moment. The file must be closed before it is removed or renamed, as
        // some systems refuse that while it is open.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        // The rename error has been acted on by now, so its variable is reused to keep the removal
        // from throwing.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

std::optional<std::uint64_t> GlyphSheetFile::FontKey(const std::string& fontPath) {
    const std::optional<std::vector<std::uint8_t>> font = ReadWholeFile(fontPath, kMaxFontBytes);
    if (!font) {
        return std::nullopt;
    }
    // Equal-width integers leave no padding to hash. As these constants enter the key, changing
    // kSpread, for instance, makes files of the same font stop matching.
    const std::uint32_t making[] = {kFormat,
                                    GlyphSheet::kBaseSize,
                                    GlyphSheet::kSpread,
                                    GlyphSheet::kWidth,
                                    GlyphSheet::kFirst,
                                    GlyphSheet::kLast};
    return Fnv1a(std::span(reinterpret_cast<const std::uint8_t*>(making), sizeof(making)),
                 Fnv1a(*font));
}

}  // namespace quiver::engine
