/*
 * Adds the UI component types to a registry, each under a name string that matches its class. The
 * strings are written out by hand, so renaming a class does not change them.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"

namespace quiver::engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas");
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Text>("Text");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Button>("Button");
    registry.Add<VideoPlayer>("VideoPlayer");
}

}  // namespace quiver::engine
