#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/services/app_event_sink.h"
#include "engine/services/design_event_sink.h"

namespace quiver::engine {

/// Both SDKs' records as JSON lines, one object per event, each with "kind", "name", "value"
/// and "params", appended to one file and flushed line by line so a crash loses nothing
/// already logged. The file is opened at the first event; if it cannot be, that is logged
/// once and events are dropped.
class EventLogFile : public AppEventSink, public DesignEventSink {
  public:
    explicit EventLogFile(std::filesystem::path path);
    ~EventLogFile() override;
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void LogActivation(std::string_view appId) override;
    void Log(std::string_view name, float value, const EventParams& params) override;
    void LogPurchase(float amount, std::string_view currency, const EventParams& params) override;
    void LogInitialization(std::string_view gameKey) override;
    void LogDesignEvent(std::string_view eventId, std::optional<float> value) override;

  private:
    void Append(std::string_view kind, std::string_view name, const nlohmann::ordered_json& value,
                const EventParams& params);
    bool Open();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace quiver::engine
