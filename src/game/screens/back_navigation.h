#pragma once

namespace quiver::game {

/// The phone's back key (Escape on a desktop), one step at a time: from play to the menu, from
/// an open menu page to the menu, and from the menu out of the game. Returns false when the
/// game should quit.
bool GoBack();

}  // namespace quiver::game
