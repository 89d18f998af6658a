/*
 * Describes only the shared Graphic fields; `texture` is not among them.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    DescribeGraphic(t);
}

}  // namespace quiver::engine
