/*
 * Sends each line to the registered sinks in the order they were added. One mutex guards the sink
 * list and the separate error sink, and it stays held while sinks write. A sink's Write must
 * therefore not call back into Log, because the mutex is not recursive.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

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

/// Lines may come from two threads at once: the window opens while the first scene loads.
std::mutex& SinksLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void Log::Write(std::string_view line) {
    const std::lock_guard hold(SinksLock());
    for (LogSink* sink : Sinks()) {
        sink->Write(line);
    }
}

void Log::Error(std::string_view line) {
    // Write takes and releases the lock itself, so it has to finish before the lock is taken here.
    Write(line);
    const std::lock_guard hold(SinksLock());
    LogSink* errors = ErrorSink();
    if (errors != nullptr && std::find(Sinks().begin(), Sinks().end(), errors) == Sinks().end()) {
        errors->Write(line);
    }
}

void Log::SetErrorSink(LogSink* sink) {
    const std::lock_guard hold(SinksLock());
    ErrorSink() = sink;
}

void Log::AddSink(LogSink* sink) {
    const std::lock_guard hold(SinksLock());
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    const std::lock_guard hold(SinksLock());
    std::erase(Sinks(), sink);
}

bool CaptureLogSink::Contains(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void StderrLogSink::Write(std::string_view line) {
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace quiver::engine
