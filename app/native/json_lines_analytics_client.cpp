#include "app/native/json_lines_analytics_client.h"

#include "engine/clients/analytics/analytics_line.h"

#include <stdexcept>
#include <system_error>

namespace Native
{

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::filesystem::path folder)
    : m_Path(std::move(folder) / FileName)
{
}

void JsonLinesAnalyticsClient::Open()
{
    std::error_code ec;
    std::filesystem::create_directories(m_Path.parent_path(), ec);
    m_Out.clear();
    m_Out.open(m_Path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_Out)
        throw std::runtime_error(m_Path.string() + ": cannot open for writing");
}

void JsonLinesAnalyticsClient::Record(const Engine::AnalyticsEvent& event)
{
    const std::string text = Engine::AnalyticsLine(event);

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

} // namespace Native
