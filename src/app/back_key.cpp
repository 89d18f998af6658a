/*
 * Looks for the Menu scene once, when the handler is made; without it, a press returns false and
 * GoBack is not called.
 */
#include "app/back_key.h"

#include "app/assets_dir.h"
#include "game/screens/back_navigation.h"

namespace quiver::app {

std::function<bool()> BackKey(const SessionOptions& session) {
    const bool hasMenu = HasScene(session.assetsDir, "Menu");
    return [hasMenu] { return hasMenu && game::GoBack(); };
}

}  // namespace quiver::app
