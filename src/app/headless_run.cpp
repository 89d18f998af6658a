#include "app/headless_run.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include <fmt/format.h>

namespace quiver::app {

void AddFramesOption(CLI::App& command, std::int64_t& frames, const std::string& description) {
    command
        .add_option_function<std::string>(
            "--frames",
            [&frames](const std::string& text) {
                std::int64_t value = 0;
                const char* end = text.data() + text.size();
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                if (error != std::errc() || stop != end || value < 0 || value > kMaxFrames) {
                    throw CLI::ValidationError(
                        "--frames",
                        fmt::format("expected a whole number of ticks from 0 to {}, got \"{}\"",
                                    kMaxFrames, text));
                }
                frames = value;
            },
            description)
        ->default_str(std::to_string(frames));
}

void Complain(std::string_view command, const std::string& message) {
    std::fprintf(stderr, "quiver %.*s: %s\n", static_cast<int>(command.size()), command.data(),
                 message.c_str());
}

bool LoadInputScript(std::string_view command, const std::string& path,
                     engine::InputScript& script) {
    if (path.empty()) {
        return true;
    }
    try {
        script = engine::InputScript::Load(path);
    } catch (const engine::InputScriptError& error) {
        Complain(command, error.what());
        return false;
    }
    return true;
}

bool LoadFirstScene(std::string_view command, GameSession& session) {
    try {
        session.LoadFirstScene();
    } catch (const std::exception& error) {
        Complain(command, error.what());
        return false;
    }
    return true;
}

}  // namespace quiver::app
