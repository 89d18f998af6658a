/*
 * Passes activations, app events and purchases on to two independent outputs: the trace, when it
 * is active, and the sink, when one is set. All calls share one static state without a lock.
 * Records are passed on whether or not Init has run.
 */
#include "engine/services/social_sdk.h"

#include "engine/core/trace_channel.h"

namespace quiver::engine {
namespace {

struct SocialState {
    bool initialized = false;
    std::string appId;
    AppEventSink* sink = nullptr;
};

SocialState& State() {
    static SocialState state;
    return state;
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return State().initialized;
}

void SocialSdk::Init(const std::function<void()>& onInitialized) {
    // Set before the callback, so that code run by `onInitialized` already sees IsInitialized() as
    // true.
    State().initialized = true;
    // Calling an empty std::function would throw, so a caller may pass none.
    if (onInitialized) {
        onInitialized();
    }
}

void SocialSdk::ActivateApp() {
    if (TraceChannel::Active()) {
        TraceChannel::Emit("app_activation", true);
    }
    if (State().sink != nullptr) {
        // Sends the id as it stands now, so SetAppId has to come before the activation that should
        // carry it.
        State().sink->LogActivation(State().appId);
    }
}

void SocialSdk::LogAppEvent(std::string_view name, float valueToSum, const EventParams& params) {
    // The check spares building the JSON when nobody is tracing.
    if (TraceChannel::Active()) {
        TraceChannel::Emit(
            "app_event",
            {{"name", name}, {"value", valueToSum}, {"params", nlohmann::json(params)}});
    }
    if (State().sink != nullptr) {
        State().sink->Log(name, valueToSum, params);
    }
}

void SocialSdk::LogPurchase(float amount, std::string_view currency, const EventParams& params) {
    if (TraceChannel::Active()) {
        TraceChannel::Emit(
            "purchase",
            {{"amount", amount}, {"currency", currency}, {"params", nlohmann::json(params)}});
    }
    if (State().sink != nullptr) {
        State().sink->LogPurchase(amount, currency, params);
    }
}

void SocialSdk::SetAppId(std::string appId) {
    State().appId = std::move(appId);
}

void SocialSdk::SetSink(AppEventSink* sink) {
    State().sink = sink;
}

void SocialSdk::Reset() {
    State() = SocialState{};
}

}  // namespace quiver::engine
