#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"

namespace quiver::engine {

using Json = nlohmann::json;

class ReadContext;
class Remapper;

/// Reading, writing and remapping one value kind. A header that only declares a specialisation
/// needs no more than this.
template <typename T>
struct FieldCodec;

}  // namespace quiver::engine
