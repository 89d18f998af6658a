#include "engine/audio/stereo_upsampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quiver::engine {
namespace {

// Source samples on each side of a point halfway between two of them.
constexpr int kReach = 5;
// The Kaiser window's shape, for about 80 dB of stop band.
constexpr double kKaiserBeta = 7.857;

using Taps = std::array<float, 2 * kReach>;

/// The modified Bessel function I0, from its power series: the sum over k of ((x/2)^k / k!)^2.
/// For the window's arguments (0..kKaiserBeta) the terms fall below a double's precision within
/// about thirty steps. Not every standard library has std::cyl_bessel_i.
double BesselI0(double x) {
    const double quarterSquare = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; term > sum * 1e-17; ++k) {
        term *= quarterSquare / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

/// The filter's weights for the samples at -4.5 .. +4.5 around the halfway point, summing to 1.
Taps HalfwayTaps() {
    Taps taps{};
    double sum = 0.0;
    for (int k = 0; k < 2 * kReach; ++k) {
        const double x = k - kReach + 0.5;
        const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double r = x / kReach;
        const double window =
            BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / BesselI0(kKaiserBeta);
        taps[static_cast<std::size_t>(k)] = static_cast<float>(sinc * window);
        sum += sinc * window;
    }
    for (float& tap : taps) {
        tap = static_cast<float>(tap / sum);
    }
    return taps;
}

std::int16_t ToSample(float value) {
    const float clamped = std::clamp(value, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(clamped < 0.0f ? clamped - 0.5f : clamped + 0.5f);
}

}  // namespace

std::vector<std::int16_t> UpsampleToStereo(std::span<const std::int16_t> mono) {
    static const Taps taps = HalfwayTaps();
    // The source with silence around it, so every point has all its neighbours.
    std::vector<float> padded(mono.size() + 2 * kReach, 0.0f);
    std::copy(mono.begin(), mono.end(), padded.begin() + kReach);
    std::vector<std::int16_t> stereo(mono.size() * 4);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // Between source samples i and i + 1: padded[i + 1 ..] holds i - 4 .. i + 5.
        const float* around = padded.data() + i + 1;
        float halfway = 0.0f;
        for (std::size_t k = 0; k < taps.size(); ++k) {
            halfway += taps[k] * around[k];
        }
        const std::int16_t between = ToSample(halfway);
        std::int16_t* frame = stereo.data() + 4 * i;
        frame[0] = frame[1] = mono[i];
        frame[2] = frame[3] = between;
    }
    return stereo;
}

}  // namespace quiver::engine
