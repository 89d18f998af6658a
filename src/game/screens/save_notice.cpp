/*
 * Watches the settings store for a write that was not saved and shows a line about it for a set
 * time. Update has two phases: while the notice shows it only waits for the time to run out,
 * otherwise it polls for a fault. Show keeps the flag, the start tick and the box's visibility in
 * step.
 */
#include "game/screens/save_notice.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/trace_json.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

// Turns seconds into ticks: the default 5 seconds last 300 ticks.
constexpr float kTicksPerSecond = 60.0f;
// Once a run: a later fault of the same run shows nothing.
QUIVER_SHARED_FIELD(bool, shownThisRun, false);

}  // namespace

void SaveNotice::Describe(engine::TypeBuilder<SaveNotice>& t) {
    t.Field("box", &SaveNotice::box);
    t.Field("label", &SaveNotice::label);
    t.Field("seconds", &SaveNotice::seconds);
}

void SaveNotice::Awake() {
    // Hides the box whatever state the scene left it in.
    Show(false);
}

void SaveNotice::Update() {
    if (showing_) {
        // Counted in ticks, so slow motion does not hold it longer.
        if (static_cast<float>(engine::Time::FrameCount() - shownAt_) >=
            seconds * kTicksPerSecond) {
            Show(false);
        }
        return;
    }
    const engine::PrefsFault fault = engine::Prefs::UnsavedFault();
    if (shownThisRun || fault == engine::PrefsFault::kNone) {
        return;
    }
    shownThisRun = true;
    if (engine::Text* text = label.Get()) {
        text->SetText(std::string("Progress could not be saved: ") +
                      engine::DescribePrefsFault(fault));
    }
    Show(true);
}

void SaveNotice::WriteTrace(engine::TraceLine& tick) const {
    if (showing_) {
        const engine::Text* text = label.Get();
        tick.Add("savenotice", text != nullptr ? text->text.c_str() : "");
    }
}

void SaveNotice::Show(bool shown) {
    showing_ = shown;
    // Stamped on hiding too, which does no harm: Update reads it only while showing_ is true.
    shownAt_ = engine::Time::FrameCount();
    if (engine::Node* node = box.Get()) {
        node->SetActive(shown);
    }
}

}  // namespace quiver::game
