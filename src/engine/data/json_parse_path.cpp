/*
 * Keeps a stack with one level per open object or array; each finished value advances the index of
 * the array around it, so the stack names the value being read.
 */
#include "engine/data/json_parse_path.h"

namespace quiver::engine {

void JsonParsePath::Follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
        case Event::object_start:
        case Event::array_start:
            levels_.emplace_back().array = event == Event::array_start;
            break;
        case Event::key:
            levels_.back().keyed = true;
            levels_.back().key = parsed.get_ref<const std::string&>();
            break;
        case Event::object_end:
        case Event::array_end:
            // Pop first: the closed container is itself a value of the level below. After `[[1],`
            // the outer index is 1.
            levels_.pop_back();
            EndValue();
            break;
        case Event::value:
            EndValue();
            break;
    }
}

std::vector<std::string> JsonParsePath::Steps() const {
    std::vector<std::string> steps;
    for (const Level& level : levels_) {
        if (level.array) {
            steps.push_back(std::to_string(level.index));
        } else if (level.keyed) {
            // The key stays until the next one replaces it; an object before its first key adds no
            // step.
            steps.push_back(level.key);
        }
    }
    return steps;
}

void JsonParsePath::EndValue() {
    if (!levels_.empty() && levels_.back().array) {
        ++levels_.back().index;
    }
}

}  // namespace quiver::engine
