#pragma once

#include "engine/core/trace_json.h"

namespace quiver::engine {

/// Implemented by a component that adds fields to each tick's object of a simulation trace.
/// It is asked every tick while it is live; the names it adds should be its own.
class TraceSource {
  public:
    virtual ~TraceSource() = default;
    virtual void WriteTrace(TraceJson& tick) const = 0;
};

}  // namespace quiver::engine
