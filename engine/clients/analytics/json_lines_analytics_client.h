// An analytics client that appends one JSON object per event to "analytics.jsonl" in a folder (the user's
// data folder in the desktop game): {"event": name, "params": {name: value, ...}, "t": seconds}. "t" is the
// runtime's unscaled time when a Runtime is live, and is left out otherwise. The folder is created when
// missing. A line is flushed as soon as it is written, so a crash loses at most the event being logged.
//
// An event that cannot be written throws std::runtime_error naming the file; the next event tries again.
// Texts that are not valid UTF-8 are written with the replacement character instead of failing.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Engine
{

class JsonLinesAnalyticsClient : public IAnalyticsClient
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsClient(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return m_Path; }

    // The line written for an event, without its line break; also what the web frontend logs.
    static std::string Line(const AnalyticsEvent& event);

protected:
    void Record(const AnalyticsEvent& event) override;

private:
    void Open();

    std::filesystem::path m_Path;
    std::ofstream m_Out;
};

} // namespace Engine
