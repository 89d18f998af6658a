#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::game {

/// Starts the analytics SDK in its first frame and can send it design events. While reporting
/// is switched off it does neither.
class GameAnalytics_Handler_Qorvin : public engine::Component {
  public:
    void Awake() override;
    void Start() override;

    /// A design event whose id is `page`.
    void TrackCustomEvent(std::string_view page);
    /// A design event whose id is `page` and whose value is `levelNo`.
    void TrackCustomEvent(std::string_view page, std::int32_t levelNo);

    static engine::Handle<GameAnalytics_Handler_Qorvin> Instance;
};

}  // namespace quiver::game
