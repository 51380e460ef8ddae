/*
 * Writes each analytics event as a line to the browser's console and adds it to a bounded history
 * in local storage. Record reads the stored text, has WithLine append and trim, and writes the
 * whole text back.
 */
#include "app/web/console_analytics_client.h"

#include "app/web/local_storage.h"
#include "engine/clients/analytics/analytics_line.h"
#include "engine/log/log.h"

#include <algorithm>
#include <emscripten/console.h>

namespace Web
{

std::string ConsoleAnalyticsClient::WithLine(std::string kept, const std::string& line)
{
    // Stored text that lost its final break would otherwise run into the new line.
    if (!kept.empty() && kept.back() != '\n')
        kept += '\n';
    kept += line;
    kept += '\n';
    auto lines = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
    std::size_t from = 0;
    // The text ends with a break, so find succeeds on each pass. A 201st line pushes out one; a
    // single line over the character limit goes too, leaving an empty text.
    while (from < kept.size() && (lines > MaxKeptLines || kept.size() - from > MaxKeptCharacters))
    {
        from = kept.find('\n', from) + 1;
        --lines;
    }
    return kept.substr(from);
}

void ConsoleAnalyticsClient::Record(const Engine::AnalyticsEvent& event)
{
    const std::string line = Engine::AnalyticsLine(event);
    emscripten_console_log(line.c_str());
    // Read afresh each time: another tab of the game may have added lines since.
    if (!LocalStorage::Set(StorageKey, WithLine(LocalStorage::Get(StorageKey).value_or(""), line)) &&
        !m_RefusalLogged)
    {
        m_RefusalLogged = true;
        Engine::Log::Warning(std::string("analytics: the browser refused to keep the lines in ") +
                             StorageKey + "; they reach the console only");
    }
}

} // namespace Web
