#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/trace_allocator.h"

namespace quiver::engine {

/// Text of a trace line, kept in the TraceArena like the rest of the line.
using TraceString = std::basic_string<char, std::char_traits<char>, TraceAllocator<char>>;

/// A JSON value of the trace: nlohmann's JSON whose objects, arrays and texts live in the
/// TraceArena, so building a trace line every tick costs no heap allocation. It converts to
/// and from nlohmann::json.
using TraceJson = nlohmann::basic_json<std::map, std::vector, TraceString, bool, std::int64_t,
                                       std::uint64_t, double, TraceAllocator>;

}  // namespace quiver::engine

/// nlohmann's JSON takes apart a value it destroys on a std::vector of values with the default
/// allocator; for trace values that vector comes from the trace arena too.
template <>
class std::allocator<quiver::engine::TraceJson>
    : public quiver::engine::TraceAllocator<quiver::engine::TraceJson> {
  public:
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    allocator() = default;
    template <typename U>
    allocator(const std::allocator<U>&) noexcept {}
};
