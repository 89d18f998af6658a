/*
 * Draws its numbers from one shared generator, so the order of calls decides what each caller
 * gets. Seed or Reset sets the state, and Range and Value advance it through Next.
 */
#include "engine/core/random.h"

namespace quiver::engine {
namespace {

// splitmix64 seeding into xoshiro256**: small, fast and identical on every platform,
// unlike the standard distributions.
struct Generator {
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Seed(std::uint64_t seed) {
        // The mix is one-to-one and its four inputs differ, so at most one word can be zero;
        // xoshiro256** would be stuck on an all-zero state.
        for (auto& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::Reset() {
    TheGenerator() = Generator{};
}

void Random::Seed(std::uint64_t seed) {
    TheGenerator().Seed(seed);
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widening first avoids int overflow: INT_MIN to INT_MAX gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw unbiased for every span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 10 the limit is 18446744073709551610, a multiple of 10, so the six values from
    // there up are drawn again.
    std::uint64_t draw = TheGenerator().Next();
    while (draw >= limit) {
        draw = TheGenerator().Next();
    }
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the result is at most 1 - 2^-24.
    return static_cast<float>(TheGenerator().Next() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float a, float b) {
    if (b <= a) {
        return a;
    }
    return a + (b - a) * Value();
}

}  // namespace quiver::engine
