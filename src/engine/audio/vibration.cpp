/*
 * Passes a vibration request to the audio backend, first noting it on the trace channel while that
 * is active.
 */
#include "engine/audio/vibration.h"

#include "engine/audio/audio_device.h"
#include "engine/core/trace_channel.h"

namespace quiver::engine {

void Vibration::Vibrate() {
    if (TraceChannel::Active()) {
        TraceChannel::Emit("vibrate", true);
    }
    AudioDevice::Backend().Vibrate();
}

}  // namespace quiver::engine
