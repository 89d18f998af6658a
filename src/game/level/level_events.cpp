/*
 * Keeps the one connected listener and falls back to an object that ignores every event, so
 * callers such as GameManager can report through Listener() without a null check; Connect(nullptr)
 * brings the fallback back.
 */
#include "game/level/level_events.h"

#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

class NoLevelEvents final : public LevelEvents {
  public:
    void LevelStarted(int) const override {}
    void LevelCompleted(std::int32_t) const override {}
    void CompletePanelShown() const override {}
    void LevelFailed() const override {}
    void AttemptRestarted() const override {}
};

const NoLevelEvents kNoLevelEvents;
QUIVER_CONNECTION(const LevelEvents*, connected, nullptr);

}  // namespace

void LevelEvents::Connect(const LevelEvents* listener) {
    connected = listener;
}

const LevelEvents& LevelEvents::Listener() {
    return connected != nullptr ? *connected : kNoLevelEvents;
}

}  // namespace quiver::game
