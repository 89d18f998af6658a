#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quiver::testing {

/// Lines of an input script for the sim: a tap on `at` ("X Y") pressed on `frame` and lifted on
/// the next.
inline std::string Tap(int frame, const char* at) {
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 1) + " up " + at +
           "\n";
}

/// The shipped demo of level 1 with every frame moved `offset` later.
inline std::string DemoFrom(const std::filesystem::path& assets, int offset) {
    std::ifstream demo(assets / "demo" / "level1.txt");
    std::ostringstream moved;
    for (std::string line; std::getline(demo, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int frame = 0;
        std::string rest;
        fields >> frame;
        std::getline(fields, rest);
        moved << frame + offset << rest << "\n";
    }
    return moved.str();
}

}  // namespace quiver::testing
