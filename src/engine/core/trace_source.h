#pragma once

#include "engine/core/trace_json.h"

namespace quiver::engine {

/// Implemented by a component that adds fields to each tick's object of a simulation trace.
/// It is asked every tick while it is live; the names it adds should be its own.
class TraceSource {
  public:
    virtual ~TraceSource() = default;
    virtual void WriteTrace(TraceJson& tick) const = 0;
    /// A source that answers true is asked wherever it sits in the scene, live or not, so it
    /// can report that it is inactive.
    virtual bool TracedWhileInactive() const { return false; }
};

}  // namespace quiver::engine
