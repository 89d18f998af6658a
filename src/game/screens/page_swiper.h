#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/frame_task.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/math/types.h"
#include "engine/ui/pointer_handlers.h"

namespace quiver::game {

/// A strip of three pages, one screen width apart, moved with the finger: it follows a
/// quarter of the drag and, on release, settles on the next or previous page when the swipe
/// covered `percentThershold` of the screen width, else back where it was. A row of three dots
/// marks the current page.
class PageSwiper : public engine::Component,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
  public:
    static constexpr std::int32_t kPageCount = 3;

    static void Describe(engine::TypeBuilder<PageSwiper>& t);

    void Start() override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    engine::FrameTask SmoothMove(engine::Vec3 startpos, engine::Vec3 endpos, float seconds);
    void EnableDots(std::int32_t index);

    engine::Vec3 panelLocation{0.0f};
    float percentThershold = 0.2f;
    float easing = 0.5f;
    std::int32_t ScreenIndex = 0;
    engine::Handle<engine::Node> DotsParent;

  private:
    /// One page step in the strip's own units: the canvas width, not the screen's pixels.
    float PageWidth() const;
};

}  // namespace quiver::game
