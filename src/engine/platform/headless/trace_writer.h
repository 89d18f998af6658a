#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/trace_json.h"
#include "engine/core/trace_line.h"

namespace quiver::engine {

class Engine;
class Scene;

/// Writes a headless run as JSON lines: one object per tick after the tick's work
/// (`frame`, `time`, `timescale`, `scene` and the fields of every live TraceSource), one per
/// debug log line (`{"frame":N,"log":TEXT}`), one per TraceChannel notice
/// (`{"frame":N,"<kind>":value}`) and one per scene load (`{"frame":N,"load":NAME}`).
/// Frame 0 is before the first tick. Nothing depends on the wall clock, so the same run writes
/// the same bytes. Listens to the log and the trace channel while it lives. Each line is
/// written into a buffer kept for the writer's life and goes to the stream in one write, so a
/// steady tick's line costs no heap allocation.
class TraceWriter final : public LogSink {
  public:
    explicit TraceWriter(std::ostream& out);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Write(std::string_view line) override;
    /// Writes a "load" line if the engine began a scene since the last call.
    void NoteLoads(const Engine& engine);
    /// Writes the tick object of the tick just run.
    void WriteTick(const Engine& engine);

  private:
    void WriteNotice(std::string_view kind, const TraceJson& value);
    void WriteFrameLine(std::string_view key, TraceLine::Value value);
    void Emit(TraceLine& line);
    static void AddSourceFields(const Scene& scene, TraceLine& tick);

    std::ostream& out_;
    TraceLine tick_;
    /// Log lines and notices have a line of their own: a source may log while the tick's line
    /// is half written.
    TraceLine notice_;
    std::uint64_t loadsSeen_ = 0;
};

}  // namespace quiver::engine
