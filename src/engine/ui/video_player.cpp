#include "engine/ui/video_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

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
// memory while it is decoded.
constexpr std::uintmax_t kMaxPictureBytes = 8u << 20;
constexpr int kMaxPictureSide = 2048;
constexpr std::size_t kMaxFrames = 600;

bool IsPicture(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" ||
           extension == ".bmp" || extension == ".tga";
}

bool WithinLimits(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error || bytes > kMaxPictureBytes) {
        why = path.string() + (error ? " cannot be read" : " is too large");
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(path.string().c_str(), &width, &height, &channels) != 0 &&
        (width > kMaxPictureSide || height > kMaxPictureSide)) {
        why = path.string() + " is larger than " + std::to_string(kMaxPictureSide) + " pixels";
        return false;
    }
    return true;
}

bool Decode(const std::filesystem::path& path, Texture& out, std::string& why) {
    if (!WithinLimits(path, why)) {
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
    out.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), url(other.url), frameRate(other.frameRate), looping(other.looping) {}

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url);
    t.Field("frameRate", &VideoPlayer::frameRate);
    t.Field("looping", &VideoPlayer::looping);
    t.Method("Prepare", &VideoPlayer::Prepare);
    t.Method("Play", &VideoPlayer::Play);
    t.Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
    if (prepared_ && preparedUrl_ == url) {
        return;
    }
    prepared_ = false;
    playing_ = false;
    frames_.clear();
    if (url.empty()) {
        return Refuse("no url");
    }
    if (!url.starts_with(kFileScheme)) {
        return Refuse("only file:// URLs play in this build");
    }
    std::string why;
    if (!LoadFrames(url.substr(kFileScheme.size()), why)) {
        frames_.clear();
        return Refuse(why);
    }
    prepared_ = true;
    preparedUrl_ = url;
    refused_ = false;
    clock_ = 0.0f;
    ShowFrame(0);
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
    const float duration = static_cast<float>(frames_.size()) / std::max(frameRate, 0.001f);
    if (clock_ >= duration) {
        if (!looping) {
            playing_ = false;
            return;
        }
        clock_ = std::fmod(clock_, duration);
    }
    const auto index = static_cast<std::size_t>(clock_ * std::max(frameRate, 0.001f));
    if (index != frame_) {
        ShowFrame(std::min(index, frames_.size() - 1));
    }
}

bool VideoPlayer::LoadFrames(const std::string& path, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        frames_.emplace_back();
        return Decode(path, frames_.back(), why);
    }
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.is_regular_file() && IsPicture(entry.path())) {
            pictures.push_back(entry.path());
        }
    }
    if (pictures.empty()) {
        why = "no pictures in " + path;
        return false;
    }
    if (pictures.size() > kMaxFrames) {
        why = "more than " + std::to_string(kMaxFrames) + " pictures in " + path;
        return false;
    }
    std::sort(pictures.begin(), pictures.end());
    frames_.resize(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!Decode(pictures[i], frames_[i], why)) {
            return false;
        }
    }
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

void VideoPlayer::ShowFrame(std::size_t index) {
    const Texture& source = frames_[index];
    frame_ = index;
    output_->width = source.width;
    output_->height = source.height;
    // Same-sized pictures reuse the buffer, so playback does not allocate.
    output_->pixels.resize(source.pixels.size());
    std::memcpy(output_->pixels.data(), source.pixels.data(), source.pixels.size());
    ++output_->version;
}

}  // namespace quiver::engine
