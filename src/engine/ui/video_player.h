#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/texture.h"

namespace quiver::engine {

/// Plays a short clip into a texture that a RawImage can show. There is no network and no video
/// codec in this build: `url` is a file URL, "file:///path/clip.png" for a single picture or
/// "file:///path/clip/" for a folder of pictures (PNG, JPEG, BMP or TGA) shown in name order at
/// `frameRate` pictures a second. Any other URL never prepares, and says why in one log line.
///
/// Preparing checks every picture's size from its header and decodes only the first; playback
/// decodes each picture as its time comes, and at most one more per tick of those due next.
/// All players together hold at most SceneLimits::kMaxDecodedPictureBytes of decoded
/// pictures: a clip that cannot have the room for the picture shown and the one being decoded
/// is refused with a log line, and one with less room decodes fewer ahead. Playback counts
/// unscaled ticks (a clip is not slowed by the game's slow motion) and pauses while the node is
/// inactive.
class VideoPlayer : public Component {
  public:
    VideoPlayer() = default;
    /// Copies take the settings, not the decoded clip or the output texture.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    std::string url;
    float frameRate = 12.0f;
    bool looping = true;
    /// Starts playing at the creation hook.
    bool playOnAwake = false;

    /// Loads the clip at `url`; afterwards IsPrepared says whether that worked.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    /// Starts (or resumes) playback, preparing first when needed.
    void Play();
    /// Stops and rewinds to the first picture.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// The picture being shown; the same texture for the player's whole life, empty until the
    /// clip is prepared.
    std::shared_ptr<const Texture> texture() const { return output_; }
    /// Bytes of decoded pictures this player holds room for.
    std::size_t reservedBytes() const { return reservedBytes_; }

    void Awake() override;
    void Update() override;

    static void Describe(TypeBuilder<VideoPlayer>& t);

  private:
    struct Decoded {
        std::size_t index = 0;
        bool filled = false;
        Texture texture;
    };

    void Unload();
    bool ListPictures(const std::string& path, std::string& why);
    bool Reserve(std::string& why);
    void Refuse(const std::string& why);
    std::size_t IndexAfterTicks(int ticks) const;
    void ShowFrame(std::size_t index);
    void DecodeOneAhead();
    void Fail(const std::string& why);

    std::vector<std::filesystem::path> pictures_;
    std::vector<Decoded> ahead_;
    std::shared_ptr<Texture> output_ = std::make_shared<Texture>();
    std::size_t reservedBytes_ = 0;
    std::string preparedUrl_;
    std::string refusedUrl_;
    bool refused_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    float clock_ = 0.0f;
    std::size_t frame_ = 0;
};

}  // namespace quiver::engine
