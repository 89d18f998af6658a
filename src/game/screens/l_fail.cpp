/*
 * Keeps the level-fail page reachable through a shared handle, pops its items in whenever it is
 * enabled, and reloads the active scene when the player asks for another try.
 */
#include "game/screens/l_fail.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/common/shared_field.h"
#include "game/common/ui_motion.h"
#include "game/screens/result_panel.h"

namespace quiver::game {
QUIVER_SHARED_FIELD(engine::Handle<LFail>, LFail::Instance);

void LFail::Describe(engine::TypeBuilder<LFail>& t) {
    t.Field("clevel", &LFail::clevel);
    t.Field("nlevel", &LFail::nlevel);
    t.Field("Items", &LFail::Items);
    t.Method("OnPlayAgainClick", &LFail::OnPlayAgainClick);
}

void LFail::Awake() {
    Instance = this;
}

void LFail::OnEnable() {
    StaggeredPopIn(Items, kLevelPagePopInStep);
}

void LFail::OnPlayAgainClick() {
    ReloadActiveScene();
}

}  // namespace quiver::game
