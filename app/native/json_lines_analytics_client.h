// An analytics client that appends one JSON object per event (Engine::AnalyticsLine) to "analytics.jsonl"
// in a folder (the user's data folder in the desktop game). The folder is created when missing. A line goes
// to the file in one write as soon as it is made, so a crash loses at most the event being logged.
//
// Lines stay whole: a file that does not end in a line break (a crash or a full disk cut its last line
// short) has that partial line cut off before anything is appended, and a write that goes through only in
// part is taken back. An event that cannot be written throws std::runtime_error naming the file and the
// reason (a short write included); the next event tries again.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

#include <filesystem>
#include <string>

namespace Native
{

class JsonLinesAnalyticsClient : public Engine::IAnalyticsClient
{
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsClient(std::filesystem::path folder);
    ~JsonLinesAnalyticsClient() override;
    JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
    JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

protected:
    void Record(const Engine::AnalyticsEvent& event) override;

private:
    void Open();
    void Close();
    // Cuts a partial last line off the open file.
    void Mend();

    std::filesystem::path m_Path;
    int m_Fd = -1;
};

} // namespace Native
