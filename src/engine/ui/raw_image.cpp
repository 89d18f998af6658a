#include "engine/ui/raw_image.h"

namespace quiver::engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    DescribeGraphic(t);
}

}  // namespace quiver::engine
