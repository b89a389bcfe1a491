#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One named parameter of an analytics event: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// The analytics service: events by name, with or without parameters.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    /// The installed service; until one is installed, a LocalAnalytics writing into the
    /// preference store's folder.
    static AnalyticsService& Current();
    static void Install(std::unique_ptr<AnalyticsService> service);

    virtual void LogEvent(std::string_view name) = 0;
    /// An event with its parameters, in order.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace engine
