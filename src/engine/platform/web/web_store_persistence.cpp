#include "engine/platform/web/web_store_persistence.h"

#include <emscripten.h>

#include "engine/data/prefs.h"

namespace quiver::engine {
namespace {

// clang-format off
EM_JS(void, quiver_persist_store, (), {
    if (Module.quiverPersist) {
        Module.quiverPersist();
    }
});
// clang-format on

}  // namespace

void WebStorePersistence::Install() {
    Prefs::SetWriteObserver(&quiver_persist_store);
}

}  // namespace quiver::engine
