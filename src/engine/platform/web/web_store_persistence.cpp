#include "engine/platform/web/web_store_persistence.h"

#include <emscripten.h>

#include <string>

#include "engine/data/prefs.h"

namespace quiver::engine {
namespace {

// Starts copying the data folder to IndexedDB (web_storage_pre.js); 0 when the browser refused
// the storage, so nothing written lasts past this page.
// clang-format off
EM_JS(int, quiver_persist_store, (), {
    return Module.quiverPersist ? (Module.quiverPersist() ? 1 : 0) : 0;
});
// clang-format on

}  // namespace

void WebStorePersistence::Install() {
    Prefs::SetFlushStep([](std::string& reason) {
        if (quiver_persist_store() == 0) {
            reason = "the browser keeps no storage for this page";
            return false;
        }
        return true;
    });
}

}  // namespace quiver::engine
