#pragma once

#include "engine/core/trace_json.h"

namespace quiver::engine {

class Scene;
struct ButtonBinding;

/// What a binding calls, as "Component.Method" or "Component.Method(argument)", so a script can
/// find a button by what it does.
TraceString BindingLabel(const ButtonBinding& binding);

/// Every live, interactable button of the scene that shows on screen, in scene order:
/// `{"path": "/Canvas/Menu/Play", "rect": [x0, y0, x1, y1], "onclick": ["MMenu.OnPlayClick"]}`,
/// the rectangle in screen pixels with the origin bottom-left.
TraceJson ButtonTrace(const Scene& scene);

}  // namespace quiver::engine
