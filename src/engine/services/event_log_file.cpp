/*
 * Writes the events of two sink interfaces to one file as JSON lines. Each logging method reduces
 * its arguments to a kind, a name, a value and parameters, and Append opens the file if needed,
 * serialises, writes and flushes. Open keeps its outcome in file_ and failed_, and the destructor
 * closes what was opened.
 */
#include "engine/services/event_log_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace quiver::engine {
namespace {

/// The float as the shortest decimal that reads back as it, so 0.99f is written 0.99, not
/// 0.9900000095367432.
nlohmann::ordered_json Number(float value) {
    // A NaN or an infinity survives both conversions and ends up as null in the file, since JSON
    // has no such numbers.
    return std::stod(fmt::format("{}", value));
}

}  // namespace

EventLogFile::EventLogFile(std::filesystem::path path) : path_(std::move(path)) {}

EventLogFile::~EventLogFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void EventLogFile::LogActivation(std::string_view appId) {
    Append("app_activation", "activate_app", nullptr, EventParams{{"app_id", appId}});
}

void EventLogFile::Log(std::string_view name, float value, const EventParams& params) {
    Append("app_event", name, Number(value), params);
}

void EventLogFile::LogPurchase(float amount, std::string_view currency, const EventParams& params) {
    // Works on a copy, so the caller's parameters stay as they are. Anything but an object is
    // replaced by an empty one, because setting a string key on an array or a number throws. A
    // "currency" already among the parameters is overwritten.
    EventParams withCurrency = params.is_object() ? params : EventParams::object();
    withCurrency["currency"] = currency;
    Append("purchase", "purchase", Number(amount), withCurrency);
}

void EventLogFile::LogInitialization(std::string_view gameKey) {
    Append("analytics_init", "initialize", nullptr, EventParams{{"game_key", gameKey}});
}

void EventLogFile::LogDesignEvent(std::string_view eventId, std::optional<float> value) {
    Append("design_event", eventId, value ? Number(*value) : nullptr, EventParams::object());
}

void EventLogFile::Append(std::string_view kind, std::string_view name,
                          const nlohmann::ordered_json& value, const EventParams& params) {
    if (!Open()) {
        return;
    }
    // Each element is a pair that begins with a string, so the library builds an object, not an
    // array, and the ordered type keeps the keys in this order. Null parameters are written as {}.
    const nlohmann::ordered_json line{
        {"kind", kind},
        {"name", name},
        {"value", value},
        {"params", params.is_null() ? EventParams::object() : params}};
    // Replace invalid UTF-8 rather than throw: an odd event name must not stop the game.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

bool EventLogFile::Open() {
    // The first failure is final: later calls return false here without another try, which keeps
    // the message below to one.
    if (file_ != nullptr || failed_) {
        return file_ != nullptr;
    }
    file_ = std::fopen(path_.c_str(), "a");
    if (file_ == nullptr) {
        failed_ = true;
        Log::Write("events: cannot open " + path_.string() + " (" + std::strerror(errno) +
                   "); events are not kept");
    }
    return file_ != nullptr;
}

}  // namespace quiver::engine
