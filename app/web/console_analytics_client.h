// Analytics on the web: each event as one JSON line on the browser's console, the same line the desktop
// appends to its analytics file, and the latest lines kept in local storage under StorageKey, one line each
// with its line break, oldest first. The entry is bounded: once it would hold more than MaxKeptLines lines
// or MaxKeptCharacters characters the oldest lines go. Where the browser refuses to keep it (private
// modes, a full quota) the lines still reach the console, and the refusal is logged once.
#pragma once

#include "engine/clients/analytics/analytics_client.h"

#include <cstddef>
#include <string>

namespace Web
{

class ConsoleAnalyticsClient : public Engine::IAnalyticsClient
{
public:
    static constexpr const char* StorageKey = "glidepot.analytics";
    static constexpr std::size_t MaxKeptLines = 200;
    static constexpr std::size_t MaxKeptCharacters = 32 * 1024;

    // The kept text with line appended, the oldest lines dropped to stay within the bounds.
    static std::string WithLine(std::string kept, const std::string& line);

protected:
    void Record(const Engine::AnalyticsEvent& event) override;

private:
    bool m_RefusalLogged = false;
};

} // namespace Web
