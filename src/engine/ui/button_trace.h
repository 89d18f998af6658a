#pragma once

#include "engine/core/trace_line.h"

namespace quiver::engine {

class Scene;

/// Adds `buttons`: every live, interactable button of the scene that shows on screen, in scene
/// order, as `{"onclick": ["MMenu.OnPlayClick"], "path": "/Canvas/Menu/Play", "rect": [x0, y0,
/// x1, y1]}`, the rectangle in screen pixels with the origin bottom-left. What a binding calls
/// reads "Component.Method" or "Component.Method(argument)", so a script can find a button by
/// what it does; a text argument is quoted as in JSON.
void WriteButtonTrace(const Scene& scene, TraceLine& tick);

}  // namespace quiver::engine
