#include <string_view>

#include "engine/core/input.h"
#include "engine/platform/headless/input_script.h"
#include "fuzz_targets.h"

namespace quiver::fuzz {

int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const engine::InputScriptError&) {
        return 0;
    }
    // Queue and sample a few frames, as a run would, then the rest at once.
    for (std::int64_t frame = 1; frame <= 8; ++frame) {
        script.QueueFrame(frame);
        engine::Input::Sample();
    }
    script.QueueFrame(INT64_MAX);
    engine::Input::Sample();
    engine::Input::Reset();
    return 0;
}

}  // namespace quiver::fuzz
