#pragma once

#include "engine/audio/clip_library.h"

namespace quiver::engine {

/// Makes the standard clips and registers any the library lacks:
///  "menu_music" a light looping tune, "game_music" a faster looping one, "fail" a short
///  falling tone, "shot" a bow twang, "hit" a thud, "pop" a small burst, "crash" a heavy fall,
///  "fanfare" a short rising flourish, "uiTap" a button's click, "uiToggle" a switch flipping,
///  "purchase" a coin's ring, "chestReveal" a lid coming off, "completeSting" the result page's
///  flourish and "resultLoop" a quiet loop under the result pages. All are quiet; sources and the
///  global volume only ever turn them down.
void RegisterDefaultClips(ClipLibrary& library);

}  // namespace quiver::engine
