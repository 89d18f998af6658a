#pragma once

namespace quiver::engine {

/// SQLite's memory, served from free lists of fixed size classes that keep every block SQLite
/// gives back. A committed write takes the same few small blocks each time (statement records,
/// cursors), so once the store is open a write reaches the C allocator no more; the page cache
/// and anything larger than the biggest class go to it directly.
///
/// Install must run before SQLite's first use in the process (sqlite3_config's rule); the
/// settings store installs it while the program starts. Safe to call from any thread.
class SqliteMemory {
  public:
    /// True when SQLite now takes its memory from here; false when SQLite was already in use.
    static bool Install();
};

}  // namespace quiver::engine
