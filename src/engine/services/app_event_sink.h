#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace quiver::engine {

/// Parameters of an event, kept in the order they were added.
using EventParams = nlohmann::ordered_json;

/// Where the social-network SDK's records go.
class AppEventSink {
  public:
    virtual ~AppEventSink() = default;

    /// The SDK finished starting for the application `appId` (empty when none is configured).
    virtual void LogActivation(std::string_view appId) = 0;
    /// An app event with its value to sum and a parameter object.
    virtual void Log(std::string_view name, float value, const EventParams& params) = 0;
    /// A purchase of `amount` in the currency `currency` (an ISO code such as "USD").
    virtual void LogPurchase(float amount, std::string_view currency,
                             const EventParams& params) = 0;
};

}  // namespace quiver::engine
