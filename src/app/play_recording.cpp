/*
 * Records a play session: stored settings go into the header at construction, input follows once
 * Listen is called, and Finish adds the tick count. Construct it before the session opens its
 * settings, because StoredSettings opens and closes the same static store.
 */
#include "app/play_recording.h"

#include "app/data_dir.h"
#include "app/session_recording.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"

namespace quiver::app {
namespace {

/// The stored settings of the session's data folder before the game opens them.
std::vector<engine::PrefsEntry> StoredSettings(const SessionOptions& session) {
    engine::Prefs::Open(ResolveDataDir(session.dataDir) / "prefs.sqlite3");
    std::vector<engine::PrefsEntry> entries = engine::Prefs::List();
    engine::Prefs::Close();
    return entries;
}

}  // namespace

PlayRecording::PlayRecording(const std::filesystem::path& file, const SessionOptions& session)
    : recorder_(file, RecordingHeader(session, StoredSettings(session))) {}

PlayRecording::~PlayRecording() {
    // Input must not keep a pointer to recorder_ once it is destroyed.
    engine::Input::SetListener(nullptr);
}

void PlayRecording::Listen() {
    engine::Input::SetListener(&recorder_);
}

bool PlayRecording::Finish() {
    // Detached first, so no input can follow the trailer.
    engine::Input::SetListener(nullptr);
    return recorder_.Finish(RecordingTrailer(engine::Time::FrameCount()));
}

}  // namespace quiver::app
