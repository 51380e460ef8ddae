// An analytics client that appends one JSON object per event (Engine::AnalyticsLine) to "analytics.jsonl"
// in a folder (the user's data folder in the desktop game). The folder is created when missing. A line is
// flushed as soon as it is written, so a crash loses at most the event being logged.
//
// An event that cannot be written throws std::runtime_error naming the file; the next event tries again.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Native
{

class JsonLinesAnalyticsClient : public Engine::IAnalyticsClient
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsClient(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return m_Path; }

protected:
    void Record(const Engine::AnalyticsEvent& event) override;

private:
    void Open();

    std::filesystem::path m_Path;
    std::ofstream m_Out;
};

} // namespace Native
