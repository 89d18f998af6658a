#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/quiver_command.h"

namespace quiver::testing {

/// A test that runs the built game and reads what it wrote: each test gets a fresh folder of
/// its own under `suite` (`dir_`), apart from any other test run on the machine, to run
/// `quiver_` in, and trace files read back as one JSON object a line.
class SimTraceTest : public ::testing::Test {
  protected:
    explicit SimTraceTest(const char* suite) : quiver_(suite) {}

    static std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    /// The tick object of `frame`.
    static const nlohmann::json& TickOf(const std::vector<nlohmann::json>& lines, int frame) {
        for (const nlohmann::json& line : lines) {
            if (line["frame"] == frame && line.contains("timescale")) {
                return line;
            }
        }
        static const nlohmann::json none;
        ADD_FAILURE() << "no tick " << frame;
        return none;
    }

    QuiverCommand quiver_;
    const std::filesystem::path& dir_ = quiver_.dir();
};

}  // namespace quiver::testing
