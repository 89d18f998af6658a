#include "engine/platform/headless/trace_writer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/trace_channel.h"
#include "engine/core/trace_source.h"

namespace quiver::engine {

TraceWriter::TraceWriter(std::ostream& out) : out_(out) {
    Log::AddSink(this);
    TraceChannel::SetListener(
        [this](std::string_view kind, const nlohmann::json& value) { WriteNotice(kind, value); });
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
    WriteNotice("load", scene != nullptr ? nlohmann::json(scene->name()) : nlohmann::json());
}

void TraceWriter::WriteTick(const Engine& engine) {
    nlohmann::json tick = nlohmann::json::object();
    const Scene* scene = engine.scene();
    if (scene != nullptr) {
        AddSourceFields(const_cast<Scene*>(scene)->root(), tick);
    }
    // The base fields go in last so no component can overwrite them.
    tick["frame"] = Time::FrameCount();
    tick["time"] = Time::GameTime();
    tick["timescale"] = Time::Scale();
    tick["scene"] = scene != nullptr ? nlohmann::json(scene->name()) : nlohmann::json();
    WriteLine(tick);
}

void TraceWriter::WriteNotice(std::string_view kind, const nlohmann::json& value) {
    nlohmann::json line = {{"frame", Time::FrameCount()}};
    line[std::string(kind)] = value;
    WriteLine(line);
}

void TraceWriter::WriteLine(const nlohmann::json& line) {
    // Invalid UTF-8 in a log line is replaced rather than stopping the run.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void TraceWriter::AddSourceFields(const Node& node, nlohmann::json& tick) const {
    for (const auto& component : node.components()) {
        const auto* source = dynamic_cast<const TraceSource*>(component.get());
        if (source != nullptr && (component->IsLive() || source->TracedWhileInactive())) {
            source->WriteTrace(tick);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        AddSourceFields(*node.Child(i), tick);
    }
}

}  // namespace quiver::engine
