#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quiver::engine {

/// Mono 16-bit sound at twice its sample rate as interleaved stereo: the clips' 22.05 kHz made
/// ready for a 44.1 kHz stereo device in one pass. Every second sample is the source's own;
/// the ones between come from a short windowed-sinc filter (the same kind SDL converts with,
/// at a fraction of its cost), with silence assumed before the start and after the end.
std::vector<std::int16_t> UpsampleToStereo(std::span<const std::int16_t> mono);

}  // namespace quiver::engine
