/*
 * Starts and stops one voice on the installed backend and works out for itself whether the clip is
 * still sounding. Play ends the old voice before looking up the clip, then records the start frame
 * and clip length that IsPlaying compares. Stop, OnDisable and a new Play all go through Silence,
 * which clears the voice and the flag together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/trace_path.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {

// The copy's `voice_` stays kNoVoice, so destroying it cannot stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume) {}

AudioSource::~AudioSource() {
    AudioDevice::Backend().Stop(voice_);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("volume", &AudioSource::volume);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Asked before Silence clears `playing_`; a clip that has already run out sends no "stop".
    if (IsPlaying()) {
        Notify("stop");
    }
    Silence();
}

void AudioSource::Play() {
    Notify("play");
    Silence();
    if (!IsLive()) {
        return;
    }
    const auto found = ClipLibrary::Global().Find(clip);
    if (!found) {
        // Logged once per source, so repeated calls do not flood the log.
        if (!reportedMissingClip_) {
            reportedMissingClip_ = true;
            Log::Write("AudioSource " + node().Path() + ": no clip named \"" + clip + "\"");
        }
        return;
    }
    // `volume` is read here only, so a later change waits for the next Play.
    voice_ = AudioDevice::Backend().Play(found, loop, std::clamp(volume, 0.0f, 1.0f));
    playing_ = true;
    startFrame_ = Time::FrameCount();
    clipSeconds_ = found->Seconds();
}

void AudioSource::Stop() {
    Notify("stop");
    Silence();
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || loop) {
        return playing_;
    }
    // Sound runs on the device's clock, which time scale does not slow: count ticks, not game time.
    const auto elapsed = static_cast<float>(Time::FrameCount() - startFrame_) * Time::kFrameTime;
    // `playing_` stays true after a clip runs out; this comparison alone reports the end.
    return elapsed < clipSeconds_;
}

void AudioSource::Silence() {
    // Also reached with kNoVoice, which every backend must therefore accept.
    AudioDevice::Backend().Stop(voice_);
    voice_ = kNoVoice;
    playing_ = false;
}

void AudioSource::Notify(const char* action) const {
    if (TraceChannel::Active()) {
        TraceString path;
        AppendTracePath(node(), path);
        TraceChannel::Emit("audio", {{"node", std::move(path)}, {"action", action}});
    }
}

}  // namespace quiver::engine
