#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/trace_allocator.h"

namespace quiver::engine {

/// A JSON value of the trace: nlohmann's JSON whose objects and arrays live in the
/// TraceArena, so building a trace line every tick costs no heap allocation. It converts to
/// and from nlohmann::json.
using TraceJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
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
