/*
 * Turns the stored level number into the layout indices that RandomSwitch reads, and runs the
 * result panels for a win, a death and a retry. Awake picks the layout and reports the start;
 * Start publishes the instance and hides both panels. ShowComplete and ShowFail only schedule
 * Complete and Fail, which tell the LevelEvents listener before they switch their panel on.
 */
#include "game/level/game_manager.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "game/common/kill_count.h"
#include "game/common/panel_text.h"
#include "game/common/prefs_keys.h"
#include "game/common/shared_field.h"
#include "game/level/level_events.h"
#include "game/level/player.h"
#include "game/level/random_switch.h"

namespace quiver::game {
namespace {

/// A base layout serves a run of consecutive levels; its variants count the levels of the run.
struct LayoutRun {
    int firstLevel;
    // Inclusive, like firstLevel.
    int lastLevel;
};

// The position in this table becomes baseid and the offset in the run becomes setid, so the order
// matters and the runs must join without gaps. Level 17 falls in {16, 19}: baseid 3, setid 1.
constexpr std::array<LayoutRun, 9> kLayoutRuns{{
    {1, 5},
    {6, 10},
    {11, 15},
    {16, 19},
    {20, 23},
    {24, 26},
    {27, 29},
    {30, 34},
    {35, 39},
}};
constexpr int kFirstRandomLevel = 40;

/// Turns the level number into the shared layout indices; levels 0 and below change nothing.
void SelectLayout(int level) {
    if (level >= kFirstRandomLevel) {
        // With this flag on, RandomSwitch draws at random and does not look at baseid or setid, so
        // both can stay as they were.
        RandomSwitch::CanRandomize = true;
        return;
    }
    for (std::size_t base = 0; base < kLayoutRuns.size(); ++base) {
        const LayoutRun& run = kLayoutRuns[base];
        if (level >= run.firstLevel && level <= run.lastLevel) {
            RandomSwitch::baseid = static_cast<std::int32_t>(base);
            RandomSwitch::setid = level - run.firstLevel;
            return;
        }
    }
}

// An empty handle counts as not active, so the trace can be written without a panel.
bool ActiveInScene(const engine::Handle<engine::Node>& node) {
    return node && node->ActiveInScene();
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (engine::Node* target = node.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

QUIVER_SHARED_FIELD(engine::Handle<GameManager>, GameManager::instance);
// Starts true, so Player::Update does nothing until this is cleared.
QUIVER_SHARED_FIELD(bool, GameManager::paused, true);

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("fail", &GameManager::fail);
    t.Field("complete", &GameManager::complete);
    t.Field("mplayer", &GameManager::mplayer);
    t.Field("menemycontroller", &GameManager::menemycontroller);
    t.Field("iscomplete", &GameManager::iscomplete);
    t.Method("ShowComplete", &GameManager::ShowComplete);
    t.Method("ShowFail", &GameManager::ShowFail);
    t.Method("Complete", &GameManager::Complete);
    t.Method("Fail", &GameManager::Fail);
    t.Method("Continue", &GameManager::Continue);
    t.Method("Replay", &GameManager::Replay);
}

int GameManager::levelno() {
    return engine::Prefs::GetInt(kLevelKey, 1);
}

void GameManager::SetLevelno(int level) {
    engine::Prefs::SetInt(kLevelKey, level);
}

void GameManager::Awake() {
    // Progress that a full disk kept from the file gets another try as each level starts.
    engine::Prefs::SaveUnsaved();
    const int level = levelno();
    // Switches read the layout at the moment they are enabled; one enabled before this call would
    // use the previous values.
    SelectLayout(level);
    LevelEvents::Listener().LevelStarted(level);
    engine::Log::Write("pushing:" + fmt::to_string(ReportLevelPage("Level_Started_", level)));
}

void GameManager::Start() {
    instance = this;
    SetActive(fail, false);
    SetActive(complete, false);
}

void GameManager::ShowComplete() {
    // Player::CheckBounds can reach this once per ray that hits the finish, so the flag keeps a
    // single frame from scheduling Complete twice.
    if (iscomplete != 0) {
        return;
    }
    Invoke("Complete", 0.1f);
    iscomplete = 1;
}

void GameManager::ShowFail() {
    Invoke("Fail", 2.0f);
}

void GameManager::Complete() {
    SetActive(fail, false);
    // The kill count is read here, when the delay has run out, not when ShowComplete was called.
    LevelEvents::Listener().LevelCompleted(KillCount::shared);
    SetActive(complete, true);
    LevelEvents::Listener().CompletePanelShown();
}

void GameManager::Fail() {
    LevelEvents::Listener().LevelFailed();
    SetActive(fail, true);
    SetActive(complete, false);
}

void GameManager::Replay() {
    // The layout, the level number, `paused` and `iscomplete` stay as they are.
    if (Player* archer = mplayer.Get()) {
        archer->Reset();
    }
    if (Replayable* enemies = menemycontroller.Get()) {
        enemies->Reset();
    }
    SetActive(fail, false);
    // Sent last, so the listener hears of the retry with the archer and enemies already reset and
    // the fail panel hidden.
    LevelEvents::Listener().AttemptRestarted();
}

void GameManager::Continue() {}

void GameManager::WriteTrace(engine::TraceLine& tick) const {
    tick.Add("paused", paused);
    tick.Add("level", levelno());
    tick.AddObject("layout", {{"baseid", RandomSwitch::baseid},
                              {"random", RandomSwitch::CanRandomize},
                              {"setid", RandomSwitch::setid}});
    tick.AddObject("panels",
                   {{"complete", ActiveInScene(complete)}, {"fail", ActiveInScene(fail)}});
}

}  // namespace quiver::game
