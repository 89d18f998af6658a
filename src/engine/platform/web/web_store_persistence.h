#pragma once

namespace quiver::engine {

/// Keeps the settings store's file in the browser's persistent storage: after every committed
/// write the page copies the data folder to IndexedDB, and the write counts as kept once that
/// copy is done (see web_storage_pre.js).
class WebStorePersistence {
  public:
    /// Where the page mounts its persistent folder.
    static constexpr const char* kDataDir = "/data";

    /// Starts persisting after every write of the store; for the program's life.
    static void Install();
};

}  // namespace quiver::engine
