#pragma once

#include <functional>

#include "app/session_options.h"

namespace quiver::app {

/// What the phone's back key (Escape, or `back` in an input script) does in a run of
/// `session`: one step back through the game's pages, and false, to quit, from the bare menu.
/// Without a menu scene there is nowhere to go back to, so it always quits.
std::function<bool()> BackKey(const SessionOptions& session);

}  // namespace quiver::app
