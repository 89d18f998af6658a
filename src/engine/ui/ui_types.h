#pragma once

namespace quiver::engine {

class TypeRegistry;

/// Registers the UI components: Canvas, RectTransform, Text, Image, RawImage, Button,
/// VideoPlayer.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace quiver::engine
