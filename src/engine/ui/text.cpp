/*
 * Describes a label's fields to the type builder, the shared Graphic fields first and then its own
 * five.
 */
#include "engine/ui/text.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

void Text::Describe(TypeBuilder<Text>& t) {
    DescribeGraphic(t);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("outline", &Text::outline);
    t.Field("shrinkToFit", &Text::shrinkToFit);
}

}  // namespace quiver::engine
