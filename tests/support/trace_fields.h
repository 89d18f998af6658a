#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/trace_line.h"

namespace quiver::testing {

/// A tick line written by `write` (given the line, open and empty), read back as JSON.
template <typename Write>
nlohmann::json TraceFields(Write write) {
    engine::TraceLine line;
    line.Begin();
    write(line);
    return nlohmann::json::parse(line.Finish());
}

/// The fields `sources` add to a tick line, in that order, read back as JSON.
template <typename... Sources>
nlohmann::json TraceFieldsOf(const Sources&... sources) {
    return TraceFields([&](engine::TraceLine& line) { (sources.WriteTrace(line), ...); });
}

}  // namespace quiver::testing
