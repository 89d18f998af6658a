#include "engine/process_state.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/clip_library.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object_table.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/fx/tween_runner.h"
#include "engine/services/reachability.h"
#include "engine/services/services.h"

namespace quiver::engine {

// Every function-local static of the engine that outlives a scene is put back here; a new one
// joins this list. Two are left out on purpose, since their owners put them back: the current
// engine (each Engine restores the one made before it) and the log sinks (each sink removes
// itself).
void ResetProcessState() {
    Time::Reset();
    Log::SetErrorSink(nullptr);
    Input::Reset();
    Input::SetScreenSize(Input::kDefaultScreenWidth, Input::kDefaultScreenHeight);
    Random::Reset();
    TypeRegistry::Global() = TypeRegistry{};
    TraceChannel::SetListener({});
    Prefs::Close();
    TweenRunner::ResetIds();
    AudioDevice::Reset();
    AudioListener::Reset();
    ClipLibrary::Global().Clear();
    // Stops both SDK sinks and closes the events file.
    Services::Stop();
    Reachability::Reset();
    ObjectTable::Reset();
}

}  // namespace quiver::engine
