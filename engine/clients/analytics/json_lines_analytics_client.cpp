/*
 * Turns each event into one line of JSON and appends it to a file that is opened on first use.
 * Record builds the text through Line, opens the stream again when it is closed or in a failed
 * state, then writes and flushes. A failed write closes the stream, so the next event starts from
 * a new open.
 */
#include "engine/clients/analytics/json_lines_analytics_client.h"

#include "engine/core/runtime.h"

#include <cmath>
#include <stdexcept>
#include <system_error>

namespace Engine
{

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::filesystem::path folder)
    : m_Path(std::move(folder) / FileName)
{
}

void JsonLinesAnalyticsClient::Open()
{
    // The error stays in ec because a folder that could not be made also makes the open below
    // fail, and that throws with the file's path.
    std::error_code ec;
    std::filesystem::create_directories(m_Path.parent_path(), ec);
    m_Out.clear();
    m_Out.open(m_Path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_Out)
        throw std::runtime_error(m_Path.string() + ": cannot open for writing");
}

std::string JsonLinesAnalyticsClient::Line(const AnalyticsEvent& event)
{
    Json line;
    line["event"] = event.Name;
    line["params"] = AnalyticsParametersJson(event.Parameters);
    // Rounded to milliseconds: 12.34567 is written as 12.346.
    if (Runtime* runtime = Runtime::TryCurrent())
        line["t"] = std::round(runtime->GetTime().UnscaledTime * 1000.0) / 1000.0;
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonLinesAnalyticsClient::Record(const AnalyticsEvent& event)
{
    const std::string text = Line(event);

    if (!m_Out.is_open() || !m_Out)
    {
        m_Out.close();
        Open();
    }
    m_Out << text << '\n';
    m_Out.flush();
    if (!m_Out)
    {
        m_Out.close();
        throw std::runtime_error(m_Path.string() + ": write failed");
    }
}

} // namespace Engine
