#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::string kLayouts = std::string(QUIVER_ASSETS_DIR) + "/scenes/layouts/";
constexpr int kBases = 9;
constexpr float kSlowDimming = 0.75f;  // the overlay's alpha over the world in slow motion

/// Relative luminance of a "#RRGGBB" colour (sRGB), 0 black to 1 white.
double Luminance(const std::string& hex, double scale = 1.0) {
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0 * scale;
        channels[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

json DressingOf(int base) {
    std::ifstream in(kLayouts + "base" + std::to_string(base) + ".json");
    const json layout = json::parse(in);
    for (const json& component : layout["components"]) {
        if (component["type"] == "LevelDressing") {
            return component;
        }
    }
    return nullptr;
}

/// Every base layout is dressed as a place of its own, and what kills stays readable on it:
/// the orbs against the ground, the red and purple enemies too, and in slow motion the orbs'
/// markers (drawn above the dark overlay) against the dimmed ground.
TEST(LevelDressingTest, NineLooksEachWithOrbsAndEnemiesReadableOnItsGround) {
    std::set<std::string> grounds;
    std::set<std::string> walls;
    const std::string beacon = "#FFC15A";  // the slow-motion marker of the level scene
    for (int base = 0; base < kBases; ++base) {
        SCOPED_TRACE("base " + std::to_string(base));
        const json dressing = DressingOf(base);
        ASSERT_TRUE(dressing.is_object());
        const std::string ground = dressing["groundColor"];
        grounds.insert(ground);
        walls.insert(dressing["wallColor"].get<std::string>());
        const double floor = Luminance(ground);
        EXPECT_GE(Contrast(Luminance(dressing["orbColor"]), floor), 2.2) << "orb on " << ground;
        for (const char* enemy : {"#E04848", "#B03A8C", "#5B2A86"}) {
            EXPECT_GE(Contrast(Luminance(enemy), floor), 1.7) << enemy << " on " << ground;
        }
        const double dimmed = Luminance(ground, 1.0 - kSlowDimming);
        EXPECT_GE(Contrast(Luminance(beacon), dimmed), 5.0) << "marker on dimmed " << ground;
    }
    EXPECT_EQ(grounds.size(), static_cast<std::size_t>(kBases));
    EXPECT_EQ(walls.size(), static_cast<std::size_t>(kBases));
}

}  // namespace
