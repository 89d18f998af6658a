#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quiver::testing {

/// A test that runs the built game and reads what it wrote: each test gets a fresh folder of
/// its own under `suite`, and trace files read back as one JSON object a line.
class SimTraceTest : public ::testing::Test {
  protected:
    explicit SimTraceTest(const char* suite)
        : dir_(std::filesystem::path(::testing::TempDir()) / suite /
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }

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

    std::filesystem::path dir_;
};

}  // namespace quiver::testing
