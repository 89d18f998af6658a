#pragma once

#include "engine/core/trace_line.h"

namespace quiver::engine {

class Component;

/// Implemented by a component that adds fields to each tick's object of a simulation trace.
/// It is asked every tick while it is live; the names it adds should be its own.
class TraceSource {
  public:
    virtual ~TraceSource() = default;
    virtual void WriteTrace(TraceLine& tick) const = 0;
    /// A source that answers true is asked wherever it sits in the scene, live or not, so it
    /// can report that it is inactive. Asked each tick the component is not live.
    virtual bool TracedWhileInactive() const { return false; }

    /// The component as a trace source; nullptr when it is none.
    static const TraceSource* Of(const Component& component);
};

}  // namespace quiver::engine
