#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

/// Why settings changed in this run are not (yet) in the settings file.
enum class PrefsFault {
    kNone,
    kFull,         // the disk (or the file system's quota) has no room
    kReadOnly,     // the file or its folder can only be read
    kUnreachable,  // the file could not be opened or made at all
    kWriteError,   // an I/O error, a lock held too long, a platform's flush that failed
};

/// The persistent key-value store of 32-bit integers and texts, on one SQLite file.
///
/// Open reads every setting into memory, and every read is served from there: no SQLite call
/// and no allocation for a key that is present (GetString into a string with room). Every
/// write goes through to the file as one committed, synced transaction before the call
/// returns. Other processes' writes are seen at the next Open. A key stored with the other
/// kind, or an integer outside 32 bits, reads as the caller's default.
///
/// A write that does not reach the file (a full disk, a store gone read-only, an I/O error)
/// still changes the value in memory for the run; the key is kept as unsaved and written again
/// after the next write that succeeds, or by SaveUnsaved, so progress made while the disk was
/// full lasts once there is room. UnsavedFault says why the last such write failed.
///
/// A file that is not our database (not SQLite, corrupt, another schema) is moved aside to
/// `<file>.broken-<UTC time>` and a fresh store is made in its place; a file that cannot be
/// reached at all (no folder, no permission, locked) is left untouched, and a store that can
/// only be read (a read-only folder or file) serves its settings from memory. Either way the
/// fact is logged, and the run goes on from memory; SaveUnsaved tries the file again.
///
/// Before Open and after Close, calls go to an empty in-memory stand-in: reads give the
/// defaults and writes last until the next Open, OpenInMemory or Close. The first such call
/// logs a line, since it usually means the store was never opened.
class Prefs {
  public:
    /// A platform's step after each committed write (say, copying the file system to lasting
    /// storage); false, with `reason` set, counts the write as not saved.
    using FlushStep = std::function<bool(std::string& reason)>;

    static void Open(const std::filesystem::path& file);
    static void OpenInMemory();
    static void Close();
    /// True from Open or OpenInMemory until Close (also when Open fell back to memory).
    static bool IsOpen();
    /// False when Open could not have the file for writing: the settings it could read (from a
    /// read-only file, say) serve this run from memory, and every write reports failure.
    static bool KeepsChanges();
    /// False when Open fell back to memory without reading the file's settings (the file could
    /// not be reached or read at all).
    static bool ReadTheFile();
    /// What the log said of an Open that fell short (could not reach, read or write the file),
    /// without its "Prefs: "; empty otherwise.
    static const std::string& OpenProblem();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// GetString into a string the caller keeps, reusing its room.
    static void GetString(std::string_view key, std::string_view defaultValue, std::string& into);
    /// Setters and DeleteKey return false when the write did not reach the store's file; the
    /// value still serves the run, and the first failure of a run of failures is logged.
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);

    /// The entry as stored, whatever its kind; empty when absent.
    static std::optional<PrefsEntry> Find(std::string_view key);
    /// Every entry, sorted by key (byte order).
    static std::vector<PrefsEntry> List();

    /// Writes the unsaved settings again (opening the file again when Open could not have it
    /// for writing); true when nothing is left unsaved.
    static bool SaveUnsaved();
    /// How many keys changed in memory but are not in the file.
    static std::size_t UnsavedCount();
    /// Why the last write that did not reach the file failed; kNone when nothing is unsaved.
    static PrefsFault UnsavedFault();
    /// The last failed write's words: the key and SQLite's (or the flush step's) reason.
    static const std::string& UnsavedReason();
    /// True once any write of this Open did not reach the file, even if it was saved later.
    static bool AnyWriteFailed();
    /// Installs `step` for every following write, or removes it when empty.
    static void SetFlushStep(FlushStep step);
};

/// A short phrase for players: "the storage is full", "the storage is read-only", ...
const char* DescribePrefsFault(PrefsFault fault);

}  // namespace quiver::engine
