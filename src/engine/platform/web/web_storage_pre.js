// The data folder of the page lives in the browser's IndexedDB (emscripten's IDBFS): it is
// read back before the program starts, and written out after every change to the settings
// store (Module.quiverPersist, called by the program). A browser that refuses the storage
// (private mode, storage turned off) plays on for the session and says so once in the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = '/data';
  const storage = {persistent: false, writes: 0, persisted: 0, syncing: false, again: false,
                   told: false};
  Module.quiverStorage = storage;
  const refuse = function (why) {
    storage.persistent = false;
    if (!storage.told) {
      storage.told = true;
      console.warn('quiver: progress cannot be kept in this browser (' + why + ')');
      if (Module.quiverStoreRefused) {
        Module.quiverStoreRefused();
      }
    }
  };
  Module.quiverPersist = function () {
    return false;
  };
  FS.mkdir(dir);
  try {
    if (typeof indexedDB === 'undefined') {
      throw new Error('no IndexedDB');
    }
    FS.mount(IDBFS, {}, dir);
  } catch (error) {
    refuse(error.message || String(error));
    return;
  }
  const flush = function () {
    if (storage.syncing) {
      storage.again = true;  // one more pass once this one is done, for the newer writes
      return;
    }
    storage.syncing = true;
    const upTo = storage.writes;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        refuse(String(error));
        return;
      }
      storage.persisted = Math.max(storage.persisted, upTo);
      if (storage.again) {
        storage.again = false;
        flush();
      }
    });
  };
  // False once the storage is refused: the write lasts for this page only.
  Module.quiverPersist = function () {
    if (!storage.persistent) {
      return false;
    }
    storage.writes += 1;
    flush();
    return true;
  };
  // A page closing or put away right after a write: one more copy of what is not yet kept.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && storage.persisted < storage.writes) {
      flush();
    }
  });
  addRunDependency('quiver-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      refuse(String(error));
    } else {
      storage.persistent = true;
    }
    removeRunDependency('quiver-storage');
  });
});
