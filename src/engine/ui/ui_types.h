#pragma once

#include "engine/data/type_registry.h"

namespace quiver::engine {

/// Registers the UI components: Canvas, RectTransform, Text, Image, RawImage, Button,
/// VideoPlayer.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace quiver::engine
