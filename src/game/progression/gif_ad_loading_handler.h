#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/frame_task.h"
#include "engine/core/handle.h"
#include "engine/services/web_client.h"

namespace quiver::game {

/// Holds the flag that says a promotional video is ready for the menu's video panel. Nothing
/// fetches a video yet, so the flag stays clear and the panel hidden.
class GifAdLoadingHandler : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<GifAdLoadingHandler>& t);

    void Awake() override;

    [[nodiscard]] engine::FrameTask DownloadGifAd();
    /// With a network, makes a web client and listens for its downloads; starts none.
    void DownLoadAd();
    void OnAdDownLoadCompleted(engine::WebClient& sender, const engine::DownloadCompleted& done);

    static engine::Handle<GifAdLoadingHandler> Instance;

    bool isDownloaded = false;

  private:
    std::unique_ptr<engine::WebClient> client_;
};

}  // namespace quiver::game
