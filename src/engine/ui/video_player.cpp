#include "engine/ui/video_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/data/scene_limits.h"

// Static, so another part of the program may carry its own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

namespace quiver::engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

// A promotional clip is short and small; these keep a wrong or hostile file from filling
// memory or time while it is read.
constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;
constexpr int kMaxPictureSide = 2048;
constexpr std::size_t kMaxFrames = 600;
// Pictures decoded ahead of the one shown, when the budget has room for them.
constexpr std::size_t kMostAhead = 2;
// How far ahead, in ticks, the pictures due next are looked for: a clip slower than one
// picture a second decodes its next one when it is less than a second away.
constexpr int kLookAheadTicks = 60;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Decoded bytes that all players hold room for.
std::size_t& HeldBytes() {
    static std::size_t held = 0;
    return held;
}

bool IsPicture(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" ||
           extension == ".bmp" || extension == ".tga";
}

// The picture's decoded size in bytes, from its header; 0, with `why` set, when it cannot be
// had or is out of bounds.
std::size_t DecodedBytes(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || bytes > kMaxPictureBytes) {
        why = path.string() + (error ? " cannot be read" : " is too large");
        return 0;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(path.string().c_str(), &width, &height, &channels) == 0) {
        why = "cannot read " + path.string() + " (" + stbi_failure_reason() + ")";
        return 0;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = path.string() + " is larger than " + std::to_string(kMaxPictureSide) + " pixels";
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool Decode(const std::filesystem::path& path, Texture& out, std::string& why) {
    if (DecodedBytes(path, why) == 0) {
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        why = "cannot read " + path.string() + " (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    // Same-sized pictures reuse the buffer.
    out.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      url(other.url),
      frameRate(other.frameRate),
      looping(other.looping),
      playOnAwake(other.playOnAwake) {}

VideoPlayer::~VideoPlayer() {
    Unload();
}

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url);
    t.Field("frameRate", &VideoPlayer::frameRate);
    t.Field("looping", &VideoPlayer::looping);
    t.Field("playOnAwake", &VideoPlayer::playOnAwake);
    t.Method("Prepare", &VideoPlayer::Prepare);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::Prepare() {
    if (prepared_ && preparedUrl_ == url) {
        return;
    }
    Unload();
    if (url.empty()) {
        return Refuse("no url");
    }
    if (!url.starts_with(kFileScheme)) {
        return Refuse("only file:// URLs play in this build");
    }
    std::string why;
    if (!ListPictures(url.substr(kFileScheme.size()), why) || !Reserve(why) ||
        !Decode(pictures_[0], *output_, why)) {
        Unload();
        return Refuse(why);
    }
    ++output_->version;
    frame_ = 0;
    prepared_ = true;
    preparedUrl_ = url;
    refused_ = false;
    clock_ = 0.0f;
}

void VideoPlayer::Play() {
    Prepare();
    playing_ = prepared_;
}

void VideoPlayer::Stop() {
    playing_ = false;
    clock_ = 0.0f;
    if (prepared_) {
        ShowFrame(0);
    }
}

void VideoPlayer::Update() {
    if (!playing_) {
        return;
    }
    clock_ += Time::kFrameTime;
    const float duration = static_cast<float>(pictures_.size()) / std::max(frameRate, 0.001f);
    if (clock_ >= duration) {
        if (!looping) {
            playing_ = false;
            return;
        }
        clock_ = std::fmod(clock_, duration);
    }
    const std::size_t index = IndexAfterTicks(0);
    if (index != frame_) {
        ShowFrame(index);
    }
    if (playing_) {
        DecodeOneAhead();
    }
}

void VideoPlayer::Unload() {
    HeldBytes() -= reservedBytes_;
    reservedBytes_ = 0;
    pictures_.clear();
    ahead_.clear();
    prepared_ = false;
    playing_ = false;
}

bool VideoPlayer::ListPictures(const std::string& path, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        pictures_.emplace_back(path);
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.is_regular_file() && IsPicture(entry.path())) {
            pictures_.push_back(entry.path());
        }
        if (pictures_.size() > kMaxFrames) {
            why = "more than " + std::to_string(kMaxFrames) + " pictures in " + path;
            return false;
        }
    }
    if (pictures_.empty()) {
        why = "no pictures in " + path;
        return false;
    }
    std::sort(pictures_.begin(), pictures_.end());
    return true;
}

// Room for the picture shown and, in a clip of several, the one being decoded; then for as
// many ahead as the budget has left, up to kMostAhead.
bool VideoPlayer::Reserve(std::string& why) {
    std::size_t largest = 0;
    for (const std::filesystem::path& picture : pictures_) {
        const std::size_t bytes = DecodedBytes(picture, why);
        if (bytes == 0) {
            return false;
        }
        largest = std::max(largest, bytes);
    }
    const std::size_t budget = SceneLimits::kMaxDecodedPictureBytes;
    const std::size_t left = budget - std::min(budget, HeldBytes());
    const std::size_t least = pictures_.size() == 1 ? 1 : 2;
    if (left / largest < least) {
        why = fmt::format(
            "its pictures need {} MiB decoded and {} MiB of the {} MiB for decoded pictures is "
            "left",
            (least * largest + kMiB - 1) / kMiB, left / kMiB, budget / kMiB);
        return false;
    }
    const std::size_t ahead =
        pictures_.size() == 1
            ? 0
            : std::min({kMostAhead, left / largest - least, pictures_.size() - 1});
    ahead_.resize(ahead);
    reservedBytes_ = (least + ahead) * largest;
    HeldBytes() += reservedBytes_;
    return true;
}

void VideoPlayer::Refuse(const std::string& why) {
    // Callers poll Prepare every second while waiting; one line per URL is enough.
    if (refused_ && refusedUrl_ == url) {
        return;
    }
    refused_ = true;
    refusedUrl_ = url;
    Log::Write("VideoPlayer " + node().Path() + ": " + url + " not prepared: " + why);
}

// Playback runs in whole ticks, so the picture a later tick shows is known now.
std::size_t VideoPlayer::IndexAfterTicks(int ticks) const {
    const float rate = std::max(frameRate, 0.001f);
    const float duration = static_cast<float>(pictures_.size()) / rate;
    float at = clock_ + static_cast<float>(ticks) * Time::kFrameTime;
    if (at >= duration) {
        at = looping ? std::fmod(at, duration) : duration;
    }
    return std::min(static_cast<std::size_t>(at * rate), pictures_.size() - 1);
}

void VideoPlayer::ShowFrame(std::size_t index) {
    frame_ = index;
    const auto ready = std::find_if(ahead_.begin(), ahead_.end(), [index](const Decoded& d) {
        return d.filled && d.index == index;
    });
    if (ready != ahead_.end()) {
        // The old picture's buffer goes back to the slot for the next one.
        std::swap(output_->pixels, ready->texture.pixels);
        output_->width = ready->texture.width;
        output_->height = ready->texture.height;
        ready->filled = false;
    } else if (std::string why; !Decode(pictures_[index], *output_, why)) {
        return Fail(why);
    }
    ++output_->version;
}

// Fills one slot with the first of the pictures due next that is not decoded yet, in a slot
// whose picture is no longer due.
void VideoPlayer::DecodeOneAhead() {
    std::array<std::size_t, kMostAhead> due{};
    std::size_t count = 0;
    const auto isDue = [&due, &count](std::size_t index) {
        return std::find(due.begin(), due.begin() + count, index) != due.begin() + count;
    };
    for (int ticks = 1; ticks <= kLookAheadTicks && count < ahead_.size(); ++ticks) {
        const std::size_t index = IndexAfterTicks(ticks);
        if (index != frame_ && !isDue(index)) {
            due[count++] = index;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = due[i];
        if (std::any_of(ahead_.begin(), ahead_.end(),
                        [index](const Decoded& d) { return d.filled && d.index == index; })) {
            continue;
        }
        const auto slot = std::find_if(ahead_.begin(), ahead_.end(), [&isDue](const Decoded& d) {
            return !d.filled || !isDue(d.index);
        });
        if (slot == ahead_.end()) {
            return;
        }
        std::string why;
        if (!Decode(pictures_[index], slot->texture, why)) {
            return Fail(why);
        }
        slot->index = index;
        slot->filled = true;
        return;
    }
}

void VideoPlayer::Fail(const std::string& why) {
    Log::Write("VideoPlayer " + node().Path() + ": " + url + " stopped: " + why);
    Unload();
}

}  // namespace quiver::engine
