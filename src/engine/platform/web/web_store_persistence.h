#pragma once

namespace quiver::engine {

/// Keeps the settings store's file in the browser's persistent storage: the store's flush step
/// after every committed write starts a copy of the data folder to IndexedDB, and the page
/// counts the write as kept once that copy is done (web_storage_pre.js). A browser that refused
/// the storage fails the step, so the store keeps the write as unsaved and says so once.
class WebStorePersistence {
  public:
    /// Where the page mounts its persistent folder.
    static constexpr const char* kDataDir = "/data";

    /// Installs the flush step; for the program's life.
    static void Install();
};

}  // namespace quiver::engine
