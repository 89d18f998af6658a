/*
 * Forwards design events to the trace and to an installed sink, with one process-wide state behind
 * the static methods. Both AddDesignEvent overloads meet in Send, which serves trace and sink
 * independently and does not ask whether Initialize has run. The key and the sink have to be set
 * before Initialize for the sink to be told that key.
 */
#include "engine/services/analytics_sdk.h"

#include <optional>

#include "engine/core/trace_channel.h"

namespace quiver::engine {
namespace {

struct AnalyticsState {
    bool initialized = false;
    std::string gameKey;
    DesignEventSink* sink = nullptr;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

void Send(std::string_view eventId, std::optional<float> value) {
    // An event without a value still carries "value" in the trace, as an explicit null.
    if (TraceChannel::Active()) {
        TraceChannel::Emit(
            "design_event",
            {{"name", eventId}, {"value", value ? nlohmann::json(*value) : nlohmann::json()}});
    }
    if (State().sink != nullptr) {
        State().sink->LogDesignEvent(eventId, value);
    }
}

}  // namespace

void AnalyticsSdk::Initialize() {
    State().initialized = true;
    if (State().sink != nullptr) {
        State().sink->LogInitialization(State().gameKey);
    }
}

bool AnalyticsSdk::IsInitialized() {
    return State().initialized;
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) {
    Send(eventId, std::nullopt);
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId, float value) {
    Send(eventId, value);
}

void AnalyticsSdk::SetGameKey(std::string gameKey) {
    State().gameKey = std::move(gameKey);
}

void AnalyticsSdk::SetSink(DesignEventSink* sink) {
    State().sink = sink;
}

void AnalyticsSdk::Reset() {
    State() = AnalyticsState{};
}

}  // namespace quiver::engine
