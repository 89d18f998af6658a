#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::game {

/// The one place the game reports that a page or event was reached. Every report goes to the
/// social handler as an app event; nothing here talks to the analytics SDK.
class AnalyticsHandler_Qorvin : public engine::Component {
  public:
    enum class Page : std::int32_t {
        Menu_Page,
        Game_Page,
        LC_page,
        LF_page,
        Pause_To_Home,
        Revive_Clicked,
        Revive_Success,
        QorvinAd_Clicked,
        Level_Completed,
        Level_Failed,
        None,
    };

    void Awake() override;

    /// Reports the page by its name ("LC_page").
    void SetReachedPage(Page page);
    /// Reports the text unchanged.
    void SetReachedPage(std::string_view page);
    /// Reports the page's name with the level number as its one parameter.
    void SetReachedPage(Page page, std::int32_t levelNo);
    void SetReachedPage(std::string_view page, std::int32_t levelNo);

    /// Reports the text through the scene's handler, if it has one.
    static void ReportToInstance(std::string_view page);
    /// The name a page is reported by.
    static std::string_view NameOf(Page page);

    static engine::Handle<AnalyticsHandler_Qorvin> Instance;
};

}  // namespace quiver::game

namespace quiver::engine {

template <>
struct EnumNames<game::AnalyticsHandler_Qorvin::Page> {
    static constexpr std::array<std::string_view, 11> kNames{"Menu_Page",
                                                             "Game_Page",
                                                             "LC_page",
                                                             "LF_page",
                                                             "Pause_To_Home",
                                                             "Revive_Clicked",
                                                             "Revive_Success",
                                                             "QorvinAd_Clicked",
                                                             "Level_Completed",
                                                             "Level_Failed",
                                                             "None"};
};

}  // namespace quiver::engine
