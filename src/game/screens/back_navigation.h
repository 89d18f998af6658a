#pragma once

namespace quiver::game {

/// The phone's back key (Escape on a desktop), one step at a time: in the menu scene it closes
/// the how-to-play, settings, garage or chest box page that shows; in a level, from any page,
/// it goes to the menu (paying a won level's cash first, as the menu button does). Returns
/// false on the bare menu, where back leaves the game.
bool GoBack();

}  // namespace quiver::game
