/*
 * Hands each emitted notice synchronously to one process-wide listener slot, and drops it when the
 * slot is empty.
 */
#include "engine/core/trace_channel.h"

namespace quiver::engine {
namespace {

TraceChannel::Listener& TheListener() {
    // Built on first use, so static initializers can reach it too.
    static TraceChannel::Listener listener;
    return listener;
}

}  // namespace

bool TraceChannel::Active() {
    return static_cast<bool>(TheListener());
}

void TraceChannel::Emit(std::string_view kind, const TraceJson& value) {
    if (TheListener()) {
        TheListener()(kind, value);
    }
}

void TraceChannel::SetListener(Listener listener) {
    TheListener() = std::move(listener);
}

}  // namespace quiver::engine
