#include "engine/platform/headless/trace_writer.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace_arena.h"
#include "engine/core/trace_channel.h"
#include "engine/core/trace_source.h"

namespace quiver::engine {
namespace {

/// The serializer keeps its buffers for the writer's life, so they come from the heap.
nlohmann::detail::serializer<TraceJson> MakeSerializer(std::ostream& out) {
    const TraceArena::Bypass longLived;
    // Invalid UTF-8 in a log line is replaced rather than stopping the run.
    return nlohmann::detail::serializer<TraceJson>(
        std::make_shared<nlohmann::detail::output_stream_adapter<char>>(out), ' ',
        nlohmann::detail::error_handler_t::replace);
}

}  // namespace

TraceWriter::TraceWriter(std::ostream& out) : out_(out), serializer_(MakeSerializer(out)) {
    Log::AddSink(this);
    TraceChannel::SetListener(
        [this](std::string_view kind, const TraceJson& value) { WriteNotice(kind, value); });
}

TraceWriter::~TraceWriter() {
    TraceChannel::SetListener({});
    Log::RemoveSink(this);
    out_.flush();
}

void TraceWriter::Write(std::string_view line) {
    WriteLine({{"frame", Time::FrameCount()}, {"log", line}});
}

void TraceWriter::NoteLoads(const Engine& engine) {
    if (engine.LoadCount() == loadsSeen_) {
        return;
    }
    loadsSeen_ = engine.LoadCount();
    const Scene* scene = engine.scene();
    WriteNotice("load", scene != nullptr ? TraceJson(scene->name()) : TraceJson());
}

void TraceWriter::WriteTick(const Engine& engine) {
    TraceJson tick = TraceJson::object();
    const Scene* scene = engine.scene();
    if (scene != nullptr) {
        AddSourceFields(*scene, tick);
    }
    // The base fields go in last so no component can overwrite them.
    tick["frame"] = Time::FrameCount();
    tick["time"] = Time::GameTime();
    tick["timescale"] = Time::Scale();
    tick["scene"] = scene != nullptr ? TraceJson(scene->name()) : TraceJson();
    WriteLine(tick);
}

void TraceWriter::WriteNotice(std::string_view kind, const TraceJson& value) {
    TraceJson line = {{"frame", Time::FrameCount()}};
    line[TraceString(kind)] = value;
    WriteLine(line);
}

void TraceWriter::WriteLine(const TraceJson& line) {
    serializer_.dump(line, false, false, 0);
    out_ << '\n';
}

void TraceWriter::AddSourceFields(const Scene& scene, TraceJson& tick) {
    for (const Component* component : scene.TraceSources()) {
        const TraceSource* source = TraceSource::Of(*component);
        if (component->IsLive() || source->TracedWhileInactive()) {
            source->WriteTrace(tick);
        }
    }
}

}  // namespace quiver::engine
