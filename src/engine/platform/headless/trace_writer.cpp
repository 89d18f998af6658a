#include "engine/platform/headless/trace_writer.h"

#include <algorithm>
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

// Inactive nodes above the sources traced while inactive, room made once: a scene or two deep.
constexpr std::size_t kTypicalInactiveDepth = 32;

}  // namespace

TraceWriter::TraceWriter(std::ostream& out) : out_(out), serializer_(MakeSerializer(out)) {
    inactiveWithSources_.reserve(kTypicalInactiveDepth);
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
        NoteInactiveWithSources(*scene);
        AddSourceFields(const_cast<Scene*>(scene)->root(), tick);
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

void TraceWriter::NoteInactiveWithSources(const Scene& scene) {
    inactiveWithSources_.clear();
    for (const Handle<Component>& source : scene.TracedWhileInactive()) {
        if (!source) {
            continue;
        }
        for (const Node* node = &source->node(); node != nullptr && !node->ActiveInScene();
             node = node->parent()) {
            inactiveWithSources_.push_back(node);
        }
    }
}

void TraceWriter::AddSourceFields(const Node& node, TraceJson& tick) const {
    // Nothing under an inactive node is live: only a path to a source traced while inactive
    // is worth following there.
    if (!node.ActiveInScene() && std::find(inactiveWithSources_.begin(), inactiveWithSources_.end(),
                                           &node) == inactiveWithSources_.end()) {
        return;
    }
    for (const auto& component : node.components()) {
        const TraceSource* source = TraceSource::Of(*component);
        if (source != nullptr && (component->IsLive() || source->TracedWhileInactive())) {
            source->WriteTrace(tick);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        AddSourceFields(*node.Child(i), tick);
    }
}

}  // namespace quiver::engine
