#include "engine/platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/stereo_upsampler.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_mixer_library.h"

namespace quiver::engine {
namespace {

constexpr int kVoices = 16;
constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;
constexpr float kRumbleStrength = 0.6f;
constexpr Uint32 kRumbleMilliseconds = 250;

int MixerLevel(float volume) {
    return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
}

/// A clip converted once to the device's format. It keeps its clip alive, so the key (the clip's
/// address) cannot be reused by another clip while the entry exists.
struct DeviceSound {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
};

/// A sound asked for before the device opened.
struct WaitingVoice {
    VoiceId voice = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    std::chrono::steady_clock::time_point asked;
};

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend() { waiting_.reserve(kVoices); }

    ~SdlAudioBackend() override {
        if (!open_) {
            return;
        }
        mixer_->HaltChannel(-1);
        for (auto& [key, sound] : sounds_) {
            mixer_->FreeChunk(sound.chunk);
        }
        mixer_->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (haptic_ != nullptr) {
            SDL_HapticClose(haptic_);
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }

    /// Takes over the mixer OpenMixer opened: converts every clip of `library` now, so the first
    /// play of a sound costs the frame nothing, and starts what was asked for meanwhile and
    /// would still sound.
    void Opened(const SdlMixerLibrary& mixer, const ClipLibrary& library) {
        mixer_ = &mixer;
        open_ = true;
        OpenHaptic();
        mixer_->MasterVolume(MixerLevel(masterVolume_));
        for (const std::string& name : library.Names()) {
            ChunkFor(library.Find(name));
        }
        const auto now = std::chrono::steady_clock::now();
        for (const WaitingVoice& waiting : waiting_) {
            const std::chrono::duration<float> waited = now - waiting.asked;
            if (waiting.loop || (waiting.clip && waited.count() < waiting.clip->Seconds())) {
                Start(waiting.voice, waiting.clip, waiting.loop, waiting.volume);
            }
        }
        waiting_.clear();
    }

    bool IsOpen() const { return open_; }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override {
        if (!open_) {
            return Wait(clip, loop, volume);
        }
        return Start(lastVoice_ + 1, clip, loop, volume);
    }

    void Stop(VoiceId voice) override {
        if (voice == kNoVoice) {
            return;
        }
        std::erase_if(waiting_, [voice](const WaitingVoice& w) { return w.voice == voice; });
        if (!open_) {
            return;
        }
        for (std::size_t channel = 0; channel < voiceOnChannel_.size(); ++channel) {
            if (voiceOnChannel_[channel] == voice) {
                voiceOnChannel_[channel] = kNoVoice;
                mixer_->HaltChannel(static_cast<int>(channel));
            }
        }
    }

    void SetMasterVolume(float volume) override {
        masterVolume_ = volume;
        if (open_) {
            mixer_->MasterVolume(MixerLevel(volume));
        }
    }

    void Vibrate() override {
        if (haptic_ != nullptr) {
            SDL_HapticRumblePlay(haptic_, kRumbleStrength, kRumbleMilliseconds);
        }
    }

  private:
    /// Plays `clip` on a free channel as `voice`, the id handed out for it.
    VoiceId Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                  float volume) {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (chunk == nullptr) {
            return kNoVoice;
        }
        const int channel = mixer_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (channel < 0 || channel >= kVoices) {
            return kNoVoice;  // every voice busy: this sound is skipped
        }
        mixer_->Volume(channel, MixerLevel(volume));
        voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
        lastVoice_ = std::max(lastVoice_, voice);
        return voice;
    }

    /// Notes a sound asked for before the device opened, with the id it will have.
    VoiceId Wait(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
        if (!clip || clip->samples.empty() || waiting_.size() == kVoices) {
            return kNoVoice;
        }
        waiting_.push_back({++lastVoice_, clip, loop, volume, std::chrono::steady_clock::now()});
        return lastVoice_;
    }

    void OpenHaptic() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            return;
        }
        if (SDL_NumHaptics() > 0) {
            haptic_ = SDL_HapticOpen(0);
        }
        if (haptic_ != nullptr && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (haptic_ == nullptr) {
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->samples.empty()) {
            return nullptr;
        }
        const auto found = sounds_.find(clip.get());
        if (found != sounds_.end()) {
            return found->second.chunk;
        }
        DeviceSound sound{clip, Convert(*clip), nullptr};
        if (!sound.pcm.empty()) {
            sound.chunk = mixer_->QuickLoadRaw(reinterpret_cast<Uint8*>(sound.pcm.data()),
                                               static_cast<Uint32>(sound.pcm.size() * 2));
        }
        if (sound.chunk == nullptr) {
            Log::Write("audio: cannot prepare clip \"" + clip->name + "\": " + SDL_GetError());
        }
        // Kept even when it failed, so a broken clip is reported once, not at every play.
        return sounds_.emplace(clip.get(), std::move(sound)).first->second.chunk;
    }

    /// The clip's mono 16-bit samples in the format the device was opened with.
    std::vector<std::int16_t> Convert(const AudioClip& clip) const {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        mixer_->QuerySpec(&rate, &format, &channels);
        if (format == AUDIO_S16SYS && channels == 2 && rate == 2 * clip.sampleRate) {
            return UpsampleToStereo(clip.samples);  // the usual device, without SDL's cost
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format,
                              static_cast<Uint8>(channels), rate) < 0) {
            return {};
        }
        const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
        const std::size_t room = bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult));
        std::vector<std::int16_t> pcm((room + 1) / 2);
        std::memcpy(pcm.data(), clip.samples.data(), bytes);
        cvt.buf = reinterpret_cast<Uint8*>(pcm.data());
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
            return {};
        }
        const std::size_t converted =
            cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
        pcm.resize(converted / 2);
        return pcm;
    }

    std::map<const AudioClip*, DeviceSound> sounds_;
    std::array<VoiceId, kVoices> voiceOnChannel_{};
    std::vector<WaitingVoice> waiting_;
    const SdlMixerLibrary* mixer_ = nullptr;
    VoiceId lastVoice_ = kNoVoice;
    float masterVolume_ = 1.0f;
    bool open_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

/// Runs `open` with standard error pointed at nothing. Without a sound card the libraries under
/// SDL (ALSA's) print a screenful of their own complaints; the one log line says it instead.
template <typename Open>
std::string Quietly(const Open& open) {
#if defined(__linux__)
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
    }
    std::string failure = open();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
    return failure;
#else
    return open();
#endif
}

/// Opens SDL's audio and the mixer, loading it first; the reason, for the log, when it cannot.
std::string TryOpenMixer(const SdlMixerLibrary*& opened) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string("no sound device (") + SDL_GetError() + ")";
    }
    std::string why;
    const SdlMixerLibrary* mixer = SdlMixerLibrary::Load(why);
    if (mixer == nullptr) {
        return why;
    }
    if (mixer->OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        // SDL's audio stays up, idle, until the process ends: shutting it down waits for its
        // device watcher to wake (a tenth of a second on ALSA), and that would hold up the
        // first frame.
        std::string failure = std::string("cannot open the sound device (") + Mix_GetError() + ")";
        SdlMixerLibrary::Unload();
        return failure;
    }
    mixer->AllocateChannels(kVoices);
    opened = mixer;
    return {};
}

/// The mixer, open; null when it cannot be, after logging why.
const SdlMixerLibrary* OpenMixer() {
    const SdlMixerLibrary* mixer = nullptr;
    const std::string failure = Quietly([&mixer] { return TryOpenMixer(mixer); });
    if (!failure.empty()) {
        Log::Write("audio: " + failure + "; playing silently");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        Log::Write("audio: no sound device (the dummy driver); playing silently");
    }
    return mixer;
}

}  // namespace

void InstallWaitingSdlAudioBackend() {
    AudioDevice::Install(std::make_unique<SdlAudioBackend>());
}

bool OpenSdlAudioDevice() {
    auto* backend = dynamic_cast<SdlAudioBackend*>(&AudioDevice::Backend());
    if (backend == nullptr || backend->IsOpen()) {
        InstallWaitingSdlAudioBackend();
        backend = dynamic_cast<SdlAudioBackend*>(&AudioDevice::Backend());
    }
    const SdlMixerLibrary* mixer = OpenMixer();
    if (mixer == nullptr) {
        AudioDevice::Reset();  // what waited is dropped; the game goes on silent
        return false;
    }
    backend->Opened(*mixer, ClipLibrary::Global());
    return true;
}

bool InstallSdlAudioBackend() {
    InstallWaitingSdlAudioBackend();
    return OpenSdlAudioDevice();
}

}  // namespace quiver::engine
