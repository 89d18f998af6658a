#pragma once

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
/// Preparing decodes the whole clip at once, so keep clips short and small. Playback counts
/// unscaled ticks (a clip is not slowed by the game's slow motion) and pauses while the node is
/// inactive.
class VideoPlayer : public Component {
  public:
    VideoPlayer() = default;
    /// Copies take the settings, not the decoded clip or the output texture.
    VideoPlayer(const VideoPlayer& other);

    std::string url;
    float frameRate = 12.0f;
    bool looping = true;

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

    void Update() override;

    static void Describe(TypeBuilder<VideoPlayer>& t);

  private:
    bool LoadFrames(const std::string& path, std::string& why);
    void Refuse(const std::string& why);
    void ShowFrame(std::size_t index);

    std::vector<Texture> frames_;
    std::shared_ptr<Texture> output_ = std::make_shared<Texture>();
    std::string preparedUrl_;
    std::string refusedUrl_;
    bool refused_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    float clock_ = 0.0f;
    std::size_t frame_ = 0;
};

}  // namespace quiver::engine
