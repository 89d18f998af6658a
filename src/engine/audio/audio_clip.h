#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quiver::engine {

/// A sound held in memory: mono 16-bit PCM at `sampleRate`. Clips are made by code at start-up
/// and never change once registered, so players may keep a pointer to one while it sounds.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

}  // namespace quiver::engine
