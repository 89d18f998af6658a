#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"
#include "game/common/replayable.h"

namespace quiver::game {

class Player;

/// One per level scene: picks the layout from the stored level number, reports the start,
/// holds play while `paused`, and shows the result panels after a finish or a death.
class GameManager : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;

    /// Shows the complete panel 0.1 s later; only the first call of a scene counts.
    void ShowComplete();
    /// Shows the fail panel 2 s later; every call schedules one more.
    void ShowFail();
    /// Restarts the attempt in place: archer and enemies back, fail panel hidden.
    void Replay();
    void Continue();

    /// Adds `paused`, `level`, `layout` and `panels` to the trace.
    void WriteTrace(engine::TraceLine& tick) const override;

    /// The stored level number ("ShootLevel", default 1); every read and write goes to storage.
    static int levelno();
    static void SetLevelno(int level);

    static engine::Handle<GameManager> instance;
    static bool paused;

    engine::Handle<engine::Node> fail;
    engine::Handle<engine::Node> complete;
    engine::Handle<Player> mplayer;
    /// The level's `EnemyController`.
    engine::Handle<Replayable> menemycontroller;
    std::uint8_t iscomplete = 0;

  private:
    void Complete();
    void Fail();
};

}  // namespace quiver::game
