#include "engine/platform/web/web_audio_backend.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"

namespace quiver::engine {
namespace {

// The JavaScript half: one AudioContext, a master gain, one AudioBuffer per clip and one
// source node per playing voice. The context is resumed on the first gesture.
// clang-format off
EM_JS(int, quiver_audio_open, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    const audio = {context: new Context(), buffers: [], voices: new Map(), hidden: false};
    audio.master = audio.context.createGain();
    audio.master.connect(audio.context.destination);
    const start = () => {
        if (!audio.hidden && audio.context.state !== 'running') {
            audio.context.resume();
        }
    };
    for (const name of ['touchstart', 'touchend', 'mousedown', 'keydown']) {
        window.addEventListener(name, start, {capture: true, passive: true});
    }
    Module.quiverAudio = audio;
    return 1;
});
// clang-format on

// clang-format off
EM_JS(int, quiver_audio_add_clip, (const short* samples, int count, int rate), {
    const audio = Module.quiverAudio;
    const buffer = audio.context.createBuffer(1, Math.max(1, count), rate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < count; ++i) {
        channel[i] = HEAP16[(samples >> 1) + i] / 32768;
    }
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});
// clang-format on

// clang-format off
EM_JS(void, quiver_audio_play, (int clip, double voice, int loop, float volume), {
    const audio = Module.quiverAudio;
    if (audio.context.state !== 'running' && loop === 0) {
        return;  // before the first gesture a one-shot is dropped; a loop (music) waits for it
    }
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[clip];
    source.loop = loop !== 0;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.master);
    source.onended = () => audio.voices.delete(voice);
    audio.voices.set(voice, source);
    source.start();
});
// clang-format on

// clang-format off
EM_JS(void, quiver_audio_stop, (double voice), {
    const source = Module.quiverAudio.voices.get(voice);
    if (source) {
        Module.quiverAudio.voices.delete(voice);
        source.stop();
    }
});
// clang-format on

// clang-format off
EM_JS(void, quiver_audio_volume, (float volume), {
    Module.quiverAudio.master.gain.value = volume;
});
// clang-format on

// clang-format off
EM_JS(void, quiver_audio_hide, (int hidden), {
    const audio = Module.quiverAudio;
    if (!audio) {
        return;
    }
    audio.hidden = hidden !== 0;
    if (audio.hidden) {
        audio.context.suspend();
    } else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
        audio.context.resume();
    }
});
// clang-format on

// clang-format off
EM_JS(void, quiver_vibrate, (), {
    if (navigator.vibrate) {
        navigator.vibrate(250);
    }
});
// clang-format on

class WebAudioBackend : public AudioBackend {
  public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
        const int buffer = BufferFor(clip);
        if (buffer < 0) {
            return kNoVoice;
        }
        ++lastVoice_;
        quiver_audio_play(buffer, static_cast<double>(lastVoice_), loop ? 1 : 0, volume);
        return lastVoice_;
    }

    void Stop(VoiceId voice) override {
        if (voice != kNoVoice) {
            quiver_audio_stop(static_cast<double>(voice));
        }
    }

    void SetMasterVolume(float volume) override { quiver_audio_volume(volume); }

    void Vibrate() override { quiver_vibrate(); }

    /// Uploads every clip of `library` now, so the first play of a sound costs the frame
    /// nothing.
    void Prepare(const ClipLibrary& library) {
        for (const std::string& name : library.Names()) {
            BufferFor(library.Find(name));
        }
    }

  private:
    int BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
            return -1;
        }
        const auto found = buffers_.find(clip.get());
        if (found != buffers_.end()) {
            return found->second.buffer;
        }
        const int buffer = quiver_audio_add_clip(
            clip->samples.data(), static_cast<int>(clip->samples.size()), clip->sampleRate);
        // Kept with its clip, so the key (the clip's address) is never another clip's.
        buffers_.emplace(clip.get(), Uploaded{clip, buffer});
        return buffer;
    }

    struct Uploaded {
        std::shared_ptr<const AudioClip> clip;
        int buffer = -1;
    };
    std::map<const AudioClip*, Uploaded> buffers_;
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace

bool InstallWebAudioBackend() {
    if (quiver_audio_open() == 0) {
        Log::Write("audio: this browser has no Web Audio; playing silently");
        return false;
    }
    auto backend = std::make_unique<WebAudioBackend>();
    backend->Prepare(ClipLibrary::Global());
    AudioDevice::Install(std::move(backend));
    return true;
}

void PauseWebAudio() {
    quiver_audio_hide(1);
}

void ResumeWebAudio() {
    quiver_audio_hide(0);
}

}  // namespace quiver::engine
