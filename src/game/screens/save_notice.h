#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"
#include "engine/ui/text.h"

namespace quiver::game {

/// A short line over every page when progress could not be saved ("Progress could not be
/// saved: the storage is full"): it shows once a run, at the first write that did not reach
/// the settings file, for `seconds` of play, then goes. The values stay in memory and are
/// written again when the store takes writes.
class SaveNotice : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<SaveNotice>& t);

    void Awake() override;
    void Update() override;

    /// Adds `savenotice`: the notice's text while it shows (absent otherwise).
    void WriteTrace(engine::TraceLine& tick) const override;

    engine::Handle<engine::Node> box;
    engine::Handle<engine::Text> label;
    float seconds = 5.0f;

  private:
    void Show(bool shown);

    bool showing_ = false;
    std::int64_t shownAt_ = 0;
};

}  // namespace quiver::game
