/*
 * Wraps the social SDK for the game: it starts the SDK, sends app events and purchases, and turns
 * a downloaded texture into a picture for listeners. Starting and purchases depend on
 * AnalyticsConsent, while app events depend on whether the SDK reports itself initialized. The
 * SDK's state is shared by the whole program, and isInitialized is only this handler's note of it.
 */
#include "game/progression/facebook_handler_qorvin.h"

#include "engine/core/type_registry.h"
#include "engine/services/social_sdk.h"
#include "engine/services/web_request.h"
#include "game/common/shared_field.h"
#include "game/progression/analytics_consent.h"

namespace quiver::game {

using engine::SocialSdk;

QUIVER_SHARED_FIELD(engine::Handle<FacebookHandler_Qorvin>, FacebookHandler_Qorvin::Instance);
QUIVER_SHARED_FIELD(SharedEvent<>, FacebookHandler_Qorvin::FacebookAuthenticateFailed);
QUIVER_SHARED_FIELD(SharedEvent<>, FacebookHandler_Qorvin::FacebookShare);
QUIVER_SHARED_FIELD(SharedEvent<const Picture&>, FacebookHandler_Qorvin::FacebookLoadPicture);
QUIVER_SHARED_FIELD(SharedEvent<const std::string&>, FacebookHandler_Qorvin::FacebookLoadName);

void FacebookHandler_Qorvin::Describe(engine::TypeBuilder<FacebookHandler_Qorvin>& t) {
    t.Field("isInitialized", &FacebookHandler_Qorvin::isInitialized);
    t.Field("userName", &FacebookHandler_Qorvin::userName);
    t.Field("signIn", &FacebookHandler_Qorvin::signIn);
    t.Method("Initialize", &FacebookHandler_Qorvin::Initialize);
    t.Method("Login", &FacebookHandler_Qorvin::Login);
    t.Method("LoadName", &FacebookHandler_Qorvin::LoadName);
    t.Method("LoadProfilePicture", &FacebookHandler_Qorvin::LoadProfilePicture);
    t.Method("FacebookshareMainThread", &FacebookHandler_Qorvin::FacebookshareMainThread);
    t.Method("SignOut", &FacebookHandler_Qorvin::SignOut);
}

void FacebookHandler_Qorvin::Awake() {
    // The handler that wakes last becomes the shared one.
    Instance = this;
}

// There are two ways to the same end: an SDK already running is activated at once, otherwise
// activation waits for the Init callback. Until that callback runs isInitialized stays as it was.
void FacebookHandler_Qorvin::Initialize() {
    // A player who switched reporting off keeps the SDK stopped, whoever asks.
    if (!AnalyticsConsent::Allowed()) {
        return;
    }
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        isInitialized = true;
        return;
    }
    // The SDK may call back later; by then this handler may be gone with its scene.
    SocialSdk::Init([self = engine::Handle<FacebookHandler_Qorvin>(this)] {
        // Activation concerns the SDK and not this object, so it happens even when the handler is
        // gone; only the flag needs the handle to be alive.
        SocialSdk::ActivateApp();
        if (self) {
            self->isInitialized = true;
        }
    });
}

void FacebookHandler_Qorvin::LogEvent(std::string_view page) {
    // Asks the SDK instead of isInitialized, which can still be false here when the SDK was
    // started elsewhere.
    if (!SocialSdk::IsInitialized()) {
        return;
    }
    SocialSdk::LogAppEvent(page, 1.0f, engine::EventParams::object());
}

void FacebookHandler_Qorvin::LogEvent(std::string_view page, std::int32_t levelNo) {
    if (!SocialSdk::IsInitialized()) {
        return;
    }
    engine::EventParams params = engine::EventParams::object();
    // The event name doubles as the parameter key: page "level" with levelNo 7 sends the event
    // "level" with the parameter level = 7.
    params[std::string(page)] = levelNo;
    SocialSdk::LogAppEvent(page, 1.0f, params);
}

void FacebookHandler_Qorvin::TrackPurchase(float currencyAmount, const std::string& CurrencyCode,
                                           const std::string& purchaseId,
                                           const std::string& purchaseType) {
    if (!AnalyticsConsent::Allowed()) {
        return;
    }
    engine::EventParams params = engine::EventParams::object();
    params["purchaseId"] = purchaseId;
    params["purchaseType"] = purchaseType;
    SocialSdk::LogPurchase(currencyAmount, CurrencyCode, params);
}

// Both arguments are taken by value because the task outlives the call; references could dangle by
// the time the download ends.
engine::FrameTask FacebookHandler_Qorvin::DownloadPicture(std::string url,
                                                          PictureCallback callback) {
    const engine::WebRequest request = engine::WebRequest::GetTexture(std::move(url));
    // The lambda may hold a reference to request because the local lives in the task's own frame
    // across the wait.
    co_await engine::WaitUntil{[&request] { return request.Done(); }};
    // An empty callback is checked for, since calling an empty std::function throws.
    if (request.Succeeded() && callback) {
        callback(request.texture());
    }
}

// Fits PictureCallback, so it can serve as the end of DownloadPicture and pass the result on to
// the listeners.
void FacebookHandler_Qorvin::MyPictureCallback(std::shared_ptr<const engine::Texture> texture) {
    const Picture picture = ConvertToSprite(std::move(texture));
    if (FacebookLoadPicture.HasSubscribers()) {
        FacebookLoadPicture.Raise(picture);
    }
}

// The rectangle covers the texture in pixels, so 128 by 64 gives {0, 0, 128, 64}. A null texture
// keeps Picture's default rectangle. The size is read before the move, which leaves the parameter
// empty.
Picture FacebookHandler_Qorvin::ConvertToSprite(std::shared_ptr<const engine::Texture> texture) {
    Picture picture;
    if (texture != nullptr) {
        picture.rect = {0.0f, 0.0f, static_cast<float>(texture->width),
                        static_cast<float>(texture->height)};
    }
    picture.texture = std::move(texture);
    return picture;
}

std::string FacebookHandler_Qorvin::DeserializePictureUrl(const std::string& result) {
    (void)result;
    return {};
}

}  // namespace quiver::game
