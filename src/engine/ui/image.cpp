/*
 * Describes an image's fields to the type builder, the shared Graphic fields first.
 */
#include "engine/ui/image.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

void Image::Describe(TypeBuilder<Image>& t) {
    DescribeGraphic(t);
    t.Field("sprite", &Image::sprite);
    t.Field("cornerRadius", &Image::cornerRadius);
}

}  // namespace quiver::engine
