#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quiver::engine {

/// Receives every debug log line.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

/// The developer log: each line goes to every registered sink.
class Log {
  public:
    static void Write(std::string_view line);
    /// A line the user must see even with the debug log off (a scene that failed to load):
    /// it goes to every sink and to the error sink, once where that is a sink too.
    static void Error(std::string_view line);
    /// Where error lines go besides the sinks; none by default. The sink must outlive it.
    static void SetErrorSink(LogSink* sink);
    /// The sink must outlive its registration; RemoveSink before destroying it.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

/// Keeps every line in memory; tests read `lines`.
class CaptureLogSink : public LogSink {
  public:
    CaptureLogSink() { Log::AddSink(this); }
    ~CaptureLogSink() override { Log::RemoveSink(this); }
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view line) const;

    std::vector<std::string> lines;
};

/// Writes each line to standard error.
class StderrLogSink : public LogSink {
  public:
    void Write(std::string_view line) override;
};

}  // namespace quiver::engine
