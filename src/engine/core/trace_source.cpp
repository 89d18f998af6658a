#include "engine/core/trace_source.h"

#include "engine/core/type_registry.h"

namespace quiver::engine {

const TraceSource* TraceSource::Of(const Component& component) {
    // A registered type knows whether it is a source; only others need the cross-cast.
    const TypeInfo* type = component.type();
    return type != nullptr ? type->AsTraceSource(component)
                           : dynamic_cast<const TraceSource*>(&component);
}

}  // namespace quiver::engine
