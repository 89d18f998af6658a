/*
 * Gathers what a run reports into JSON lines on one stream. Log lines and notices arrive through
 * Write and WriteNotice, which the constructor signs up for, while NoteLoads and WriteTick read
 * the engine they are given. Each path fills a TraceLine from Begin onwards and ends in Emit,
 * which finishes and writes it.
 */
#include "engine/platform/headless/trace_writer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/trace_source.h"

namespace quiver::engine {

TraceWriter::TraceWriter(std::ostream& out) : out_(out) {
    Log::AddSink(this);
    // The listener holds this, so the destructor has to clear it before the writer goes away.
    TraceChannel::SetListener(
        [this](std::string_view kind, const TraceJson& value) { WriteNotice(kind, value); });
}

TraceWriter::~TraceWriter() {
    TraceChannel::SetListener({});
    Log::RemoveSink(this);
    out_.flush();
}

void TraceWriter::Write(std::string_view line) {
    WriteFrameLine("log", line);
}

void TraceWriter::NoteLoads(const Engine& engine) {
    // Compares counts, not scenes, so loading the same scene again is noticed. If the count goes
    // from 2 to 4 between calls, one line is written, naming the scene current now.
    if (engine.LoadCount() == loadsSeen_) {
        return;
    }
    loadsSeen_ = engine.LoadCount();
    const Scene* scene = engine.scene();
    WriteFrameLine("load", scene != nullptr ? TraceLine::Value(scene->name()) : nullptr);
}

void TraceWriter::WriteTick(const Engine& engine) {
    tick_.Begin();
    const Scene* scene = engine.scene();
    if (scene != nullptr) {
        AddSourceFields(*scene, tick_);
    }
    // The base fields go in last so no component can overwrite them.
    tick_.Add("frame", Time::FrameCount());
    tick_.Add("time", Time::GameTime());
    tick_.Add("timescale", Time::Scale());
    tick_.Add("scene", scene != nullptr ? TraceLine::Value(scene->name()) : nullptr);
    Emit(tick_);
}

void TraceWriter::WriteNotice(std::string_view kind, const TraceJson& value) {
    notice_.Begin();
    notice_.Add("frame", Time::FrameCount());
    notice_.AddJson(kind, value);
    Emit(notice_);
}

void TraceWriter::WriteFrameLine(std::string_view key, TraceLine::Value value) {
    notice_.Begin();
    notice_.Add("frame", Time::FrameCount());
    notice_.Add(key, value);
    Emit(notice_);
}

void TraceWriter::Emit(TraceLine& line) {
    // The bytes are a view, not a copy, so they are written out before the line is begun again.
    const std::string_view bytes = line.Finish();
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TraceWriter::AddSourceFields(const Scene& scene, TraceLine& tick) {
    for (const Component* component : scene.TraceSources()) {
        const TraceSource* source = TraceSource::Of(*component);
        // A component that is not live is left out of the tick unless its source asks to be traced
        // while inactive.
        if (component->IsLive() || source->TracedWhileInactive()) {
            source->WriteTrace(tick);
        }
    }
}

}  // namespace quiver::engine
