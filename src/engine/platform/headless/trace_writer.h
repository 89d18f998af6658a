#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace quiver::engine {

class Engine;
class Node;

/// Writes a headless run as JSON lines: one object per tick after the tick's work
/// (`frame`, `time`, `timescale`, `scene` and the fields of every live TraceSource), one per
/// debug log line (`{"frame":N,"log":TEXT}`), one per TraceChannel notice
/// (`{"frame":N,"<kind>":value}`) and one per scene load (`{"frame":N,"load":NAME}`).
/// Frame 0 is before the first tick. Nothing depends on the wall clock, so the same run writes
/// the same bytes. Listens to the log and the trace channel while it lives.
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
    void WriteNotice(std::string_view kind, const nlohmann::json& value);
    void WriteLine(const nlohmann::json& line);
    void AddSourceFields(const Node& node, nlohmann::json& tick) const;

    std::ostream& out_;
    std::uint64_t loadsSeen_ = 0;
};

}  // namespace quiver::engine
