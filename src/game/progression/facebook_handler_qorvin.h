#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/frame_task.h"
#include "engine/core/handle.h"
#include "engine/core/texture.h"
#include "game/progression/picture.h"
#include "game/progression/shared_event.h"

namespace quiver::game {

/// Owns the social-network SDK: starting it, app events, purchases and a picture download.
/// Until the SDK is started every app event is dropped.
class FacebookHandler_Qorvin : public engine::Component {
  public:
    enum class SignIn : std::int32_t { NONE, Authenticattion, SHARE, SHAREPOPUP };
    using PictureCallback = std::function<void(std::shared_ptr<const engine::Texture>)>;

    static void Describe(engine::TypeBuilder<FacebookHandler_Qorvin>& t);

    void Awake() override;

    /// Starts the SDK if it is not running yet, then reports the app as activated; does nothing
    /// while reporting is switched off.
    void Initialize();
    /// An app event `page` worth 1.0 without parameters; dropped while the SDK is not started.
    void LogEvent(std::string_view page);
    /// The same with one parameter named like the event, carrying `levelNo`.
    void LogEvent(std::string_view page, std::int32_t levelNo);
    /// Logs a purchase whether or not the SDK has been started, unless reporting is switched off.
    void TrackPurchase(float currencyAmount, const std::string& CurrencyCode,
                       const std::string& purchaseId, const std::string& purchaseType);
    /// A frame task (start it with StartTask) that fetches `url` and hands the texture to
    /// `callback`; a failed download calls nothing.
    [[nodiscard]] engine::FrameTask DownloadPicture(std::string url, PictureCallback callback);
    /// Raises FacebookLoadPicture with the texture as a picture, when anyone listens.
    void MyPictureCallback(std::shared_ptr<const engine::Texture> texture);
    /// The whole texture, pinned at its corner.
    static Picture ConvertToSprite(std::shared_ptr<const engine::Texture> texture);
    std::string DeserializePictureUrl(const std::string& result);

    // Sign-in and sharing are not offered in this game; the buttons that name them do nothing.
    void Login() {}
    void LoadName() {}
    void LoadProfilePicture() {}
    void FacebookshareMainThread() {}
    void SignOut() {}

    static engine::Handle<FacebookHandler_Qorvin> Instance;
    static SharedEvent<> FacebookAuthenticateFailed;
    static SharedEvent<> FacebookShare;
    static SharedEvent<const Picture&> FacebookLoadPicture;
    static SharedEvent<const std::string&> FacebookLoadName;

    bool isInitialized = false;
    std::string userName;
    SignIn signIn = SignIn::NONE;
};

}  // namespace quiver::game

namespace quiver::engine {

template <>
struct EnumNames<game::FacebookHandler_Qorvin::SignIn> {
    static constexpr std::array<std::string_view, 4> kNames{"NONE", "Authenticattion", "SHARE",
                                                            "SHAREPOPUP"};
};

}  // namespace quiver::engine
