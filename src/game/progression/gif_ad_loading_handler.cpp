/*
 * Publishes the component through a static handle and clears its ready flag on waking. A download
 * request goes no further without a network; with one, it makes a web client that the component
 * owns and subscribes to its completion.
 */
#include "game/progression/gif_ad_loading_handler.h"

#include "engine/core/type_registry.h"
#include "engine/services/reachability.h"
#include "game/common/shared_field.h"

namespace quiver::game {

QUIVER_SHARED_FIELD(engine::Handle<GifAdLoadingHandler>, GifAdLoadingHandler::Instance);

void GifAdLoadingHandler::Describe(engine::TypeBuilder<GifAdLoadingHandler>& t) {
    t.Field("isDownloaded", &GifAdLoadingHandler::isDownloaded);
    t.Method("DownLoadAd", &GifAdLoadingHandler::DownLoadAd);
}

void GifAdLoadingHandler::Awake() {
    Instance = this;
    isDownloaded = false;
}

engine::FrameTask GifAdLoadingHandler::DownloadGifAd() {
    co_await engine::NextFrame{};
}

void GifAdLoadingHandler::DownLoadAd() {
    if (!engine::Reachability::InternetReachable()) {
        return;
    }
    // Assigning a new client destroys the one from an earlier call, so repeated calls leave a
    // single client with a single subscription.
    client_ = std::make_unique<engine::WebClient>();
    client_->AddDownloadFileCompleted(
        [this](engine::WebClient& sender, const engine::DownloadCompleted& done) {
            OnAdDownLoadCompleted(sender, done);
        });
}

void GifAdLoadingHandler::OnAdDownLoadCompleted(engine::WebClient&,
                                                const engine::DownloadCompleted&) {}

}  // namespace quiver::game
