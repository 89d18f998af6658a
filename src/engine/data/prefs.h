#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiver::engine {

enum class PrefsKind { kInt, kText };

/// One stored setting as kept: `value` is the integer in decimal or the text itself.
struct PrefsEntry {
    std::string key;
    PrefsKind kind = PrefsKind::kInt;
    std::string value;
};

/// The persistent key-value store of 32-bit integers and texts, on one SQLite file.
///
/// Every write is one committed, synced transaction before the call returns; every read goes
/// to the database, so other processes' writes are seen at once. A key stored with the other
/// kind, or an integer outside 32 bits, reads as the caller's default.
///
/// A file that is not our database (not SQLite, corrupt, another schema) is moved aside to
/// `<file>.broken-<UTC time>` and a fresh store is made in its place; a file that cannot be
/// reached at all (no folder, no permission, locked) is left untouched, and a store that can
/// only be read (a read-only folder or file) is copied into memory and served from there. Either
/// way the fact is logged and, when no file store can be had, an in-memory store serves for the
/// run.
///
/// Before Open and after Close, calls go to an empty in-memory stand-in: reads give the
/// defaults and writes last until the next Open, OpenInMemory or Close. The first such call
/// logs a line, since it usually means the store was never opened.
class Prefs {
  public:
    static void Open(const std::filesystem::path& file);
    static void OpenInMemory();
    static void Close();
    /// True from Open or OpenInMemory until Close (also when Open fell back to memory).
    static bool IsOpen();
    /// False when Open could not have the file for writing: the settings it could read (from a
    /// read-only file, say) serve this run from memory, and every write reports failure.
    static bool KeepsChanges();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// GetString into a string the caller keeps, reusing its room.
    static void GetString(std::string_view key, std::string_view defaultValue, std::string& into);
    /// Setters and DeleteKey return false when the write did not reach the store's file; the
    /// first such failure of an open store is logged.
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);

    /// Called after every write that reached the store's file, for a platform on which a
    /// written file is not yet durable (the browser's, which copies it to its own storage).
    /// None by default; one at a time.
    using WriteObserver = void (*)();
    static void SetWriteObserver(WriteObserver observer);

    /// The entry as stored, whatever its kind; empty when absent.
    static std::optional<PrefsEntry> Find(std::string_view key);
    /// Every entry, sorted by key (byte order).
    static std::vector<PrefsEntry> List();
};

}  // namespace quiver::engine
