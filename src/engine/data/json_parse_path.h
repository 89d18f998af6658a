#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quiver::engine {

/// Where a JSON parser is in its text, followed from the parser's events, so that a parse that
/// fails (a number too large for a double, a syntax error) can name the JSON path of the value
/// it was reading: "/nodes/1/position/2".
class JsonParsePath {
  public:
    /// Takes one event of nlohmann's parser callback; `parsed` is the key for key events.
    void Follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed);
    /// The steps from the top to the value being read; empty at the top level.
    std::vector<std::string> Steps() const;

  private:
    struct Level {
        bool array = false;
        std::size_t index = 0;  // of the element being read, in an array
        bool keyed = false;     // an object past its first key
        std::string key;        // of the member being read, in an object
    };

    void EndValue();

    std::vector<Level> levels_;
};

}  // namespace quiver::engine
