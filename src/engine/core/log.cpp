#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace quiver::engine {
namespace {

std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

LogSink*& ErrorSink() {
    static LogSink* sink = nullptr;
    return sink;
}

}  // namespace

void Log::Write(std::string_view line) {
    for (LogSink* sink : Sinks()) {
        sink->Write(line);
    }
}

void Log::Error(std::string_view line) {
    Write(line);
    LogSink* errors = ErrorSink();
    if (errors != nullptr && std::find(Sinks().begin(), Sinks().end(), errors) == Sinks().end()) {
        errors->Write(line);
    }
}

void Log::SetErrorSink(LogSink* sink) {
    ErrorSink() = sink;
}

void Log::AddSink(LogSink* sink) {
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    std::erase(Sinks(), sink);
}

bool CaptureLogSink::Contains(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void StderrLogSink::Write(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace quiver::engine
