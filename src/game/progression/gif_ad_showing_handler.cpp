/*
 * Drives a video panel from the loader's ready flag. On enabling, it either starts a task that
 * polls the player until the clip is prepared, or hides the parent node. While the task waits, the
 * board's holder is scaled to zero, and it returns to full size just before playback. The task
 * then sets isLoaded, which later keeps OnEnable from hiding the panel when the flag is clear.
 */
#include "game/progression/gif_ad_showing_handler.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"
#include "game/common/shared_field.h"
#include "game/progression/gif_ad_loading_handler.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {
namespace {

constexpr float kCheckSeconds = 1.0f;

}  // namespace

QUIVER_SHARED_FIELD(engine::Handle<GifAdShowingHandler>, GifAdShowingHandler::Instace);

void GifAdShowingHandler::Describe(engine::TypeBuilder<GifAdShowingHandler>& t) {
    t.Field("board", &GifAdShowingHandler::board);
    t.Field("videoPlayer", &GifAdShowingHandler::videoPlayer);
    t.Field("GameName", &GifAdShowingHandler::GameName);
    t.Method("showAd", &GifAdShowingHandler::showAd);
    t.Method("HideAd", &GifAdShowingHandler::HideAd);
    t.Method("onClick", &GifAdShowingHandler::onClick);
}

void GifAdShowingHandler::Awake() {
    Instace = this;
}

void GifAdShowingHandler::OnEnable() {
    const GifAdLoadingHandler* loader = GifAdLoadingHandler::Instance.Get();
    if (loader != nullptr && loader->isDownloaded) {
        StartTask(VideoPlayer());
        return;
    }
    if (!isLoaded) {
        HideAd();
    }
}

engine::FrameTask GifAdShowingHandler::VideoPlayer() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) {
        co_return;
    }
    while (true) {
        // Asking again is harmless once it is under way, and picks up a clip that was still
        // being written at the first ask.
        if (!player->IsPrepared()) {
            player->Prepare();
        }
        // Tested again right after the request, so a player that is ready at once skips both the
        // zero scale and the one-second wait.
        if (player->IsPrepared()) {
            break;
        }
        SetBoardScale(0.0f);
        co_await engine::WaitSeconds{kCheckSeconds};
    }
    SetBoardScale(1.0f);
    if (engine::RawImage* picture = board.Get()) {
        if (engine::Node* holder = picture->node().parent()) {
            engine::Log::Write(holder->name());
        }
        // The texture is taken only after the player reports itself prepared. Without a board this
        // step is skipped, yet the clip still plays and counts as loaded.
        picture->texture = player->texture();
    }
    player->Play();
    isLoaded = true;
}

void GifAdShowingHandler::showAd() {
    if (engine::Node* panel = node().parent()) {
        panel->SetActive(true);
    }
    UIManager::prevpage = "";
}

void GifAdShowingHandler::HideAd() {
    if (engine::Node* panel = node().parent()) {
        panel->SetActive(false);
    }
}

// Scales the board's parent, so anything else under that holder shrinks and returns with the
// picture.
void GifAdShowingHandler::SetBoardScale(float scale) const {
    if (const engine::RawImage* picture = board.Get()) {
        if (engine::Node* holder = picture->node().parent()) {
            holder->SetLocalScale(engine::Vec3(scale));
        }
    }
}

}  // namespace quiver::game
