#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/quoted_input.h"

namespace quiver::app {

/// Reads all of `text` as a whole decimal number into `value`: true only when nothing comes
/// before or after it and it lies from `least` to `most`.
template <typename Number>
bool ParseWholeNumber(std::string_view text, Number least, Number most, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= least && value <= most;
}

/// Adds option `name` to `command`: a whole decimal number from `least` to `most`, nothing
/// before or after it (no sign, no fraction, no spaces). Anything else fails the command line
/// with "NAME: expected WHAT from LEAST TO MOST, got "TEXT"", exit status 2. `take` receives the
/// number. The option is returned for its default and help.
template <typename Number>
CLI::Option* AddWholeNumberOption(CLI::App& command, const std::string& name, Number least,
                                  Number most, std::string_view what,
                                  std::function<void(Number)> take,
                                  const std::string& description) {
    return command
        .add_option_function<std::string>(
            name,
            [name, least, most, what = std::string(what),
             take = std::move(take)](const std::string& text) {
                Number value{};
                if (!ParseWholeNumber<Number>(text, least, most, value)) {
                    throw CLI::ValidationError(
                        name, fmt::format("expected {} from {} to {}, got {}", what, least, most,
                                          engine::QuoteInput(text)));
                }
                take(value);
            },
            description)
        ->type_name(std::is_signed_v<Number> ? "INT" : "UINT");
}

}  // namespace quiver::app
