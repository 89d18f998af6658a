#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_task.h"
#include "engine/core/handle.h"
#include "game/screens/video_offer.h"

namespace quiver::engine {
class RawImage;
class Text;
class VideoPlayer;
}  // namespace quiver::engine

namespace quiver::game {

/// The menu's promotional video panel (this component's parent node). It hides itself while no
/// video is ready; once one is, it checks every second whether the video is prepared, then
/// reveals the board and plays it.
class GifAdShowingHandler : public VideoOffer {
  public:
    static void Describe(engine::TypeBuilder<GifAdShowingHandler>& t);

    void Awake() override;
    void OnEnable() override;

    [[nodiscard]] engine::FrameTask VideoPlayer();
    /// Shows the panel (which hides itself again while no video is ready).
    void showAd() override;
    void HideAd() override;
    void onClick() {}

    static engine::Handle<GifAdShowingHandler> Instace;

    engine::Handle<engine::RawImage> board;
    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::Text> GameName;
    bool isLoaded = false;

  private:
    void SetBoardScale(float scale) const;
};

}  // namespace quiver::game
