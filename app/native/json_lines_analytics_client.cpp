/*
 * Appends each analytics event as a line to a file, through a descriptor that is opened at the
 * first event and then kept. Record calls Open whenever m_Fd is negative, and Open has Mend trim a
 * partial last line before anything is appended. A file operation that fails leaves m_Fd at -1
 * before the exception goes out, so the next event passes through Open and Mend again.
 */
#include "app/native/json_lines_analytics_client.h"

#include "engine/clients/analytics/analytics_line.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Native
{

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::filesystem::path folder)
    : m_Path(std::move(folder) / FileName)
{
}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient()
{
    Close();
}

namespace
{
std::runtime_error Failure(const std::filesystem::path& path, const std::string& what)
{
    return std::runtime_error(path.string() + ": " + what);
}
} // namespace

void JsonLinesAnalyticsClient::Close()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    // The -1 makes a second Close do nothing and tells Record to open the file anew.
    m_Fd = -1;
}

void JsonLinesAnalyticsClient::Open()
{
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    std::filesystem::create_directories(m_Path.parent_path(), ec);
    // O_APPEND puts every write at the current end of the file, so after a cut the next line
    // starts right at the new end.
    m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (m_Fd < 0)
        throw Failure(m_Path, std::string("cannot open for writing (") + std::strerror(errno) + ")");
    struct stat info
    {
    };
    if (::fstat(m_Fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        Close();
        throw Failure(m_Path, "cannot open for writing (not a regular file)");
    }
    try
    {
        Mend();
    }
    catch (...)
    {
        // If the descriptor stayed open, the next Record would skip Open and append behind the
        // line that was not mended.
        Close();
        throw;
    }
}

void JsonLinesAnalyticsClient::Mend()
{
    struct stat info
    {
    };
    if (::fstat(m_Fd, &info) != 0)
        throw Failure(m_Path, std::strerror(errno));
    // Read back from the end, a block at a time, to the last line break.
    char block[4096];
    off_t end = info.st_size;
    off_t keep = 0;
    bool found = false;
    // A second descriptor is needed because m_Fd is open for writing only.
    const int reader = ::open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        throw Failure(m_Path, std::string("cannot read its end (") + std::strerror(errno) + ")");
    while (end > 0 && !found)
    {
        // A file of 10000 bytes is read as 5904 to 10000, then 1808 to 5904, then 0 to 1808,
        // stopping at the first block that holds a line break.
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof block));
        const ssize_t n = ::pread(reader, block, static_cast<std::size_t>(end - start), start);
        if (n <= 0)
            break;
        for (ssize_t i = n; i-- > 0;)
            if (block[i] == '\n')
            {
                // One past the break: for "ab\ncd" the break is at 2, so 3 bytes stay and 2 are
                // cut.
                keep = start + i + 1;
                found = true;
                break;
            }
        end = start;
    }
    ::close(reader);
    // Holds for a file that ends in a line break and for an empty one, where both sides are 0.
    if (keep == info.st_size)
        return;
    if (::ftruncate(m_Fd, keep) != 0)
        throw Failure(m_Path,
                      std::string("cannot cut off its partial last line (") + std::strerror(errno) + ")");
    Engine::Log::Warning("Analytics " + m_Path.string() + ": its last line was cut short (" +
                         std::to_string(info.st_size - keep) + " bytes); it is removed.");
}

void JsonLinesAnalyticsClient::Record(const Engine::AnalyticsEvent& event)
{
    const std::string text = Engine::AnalyticsLine(event) + "\n";
    if (m_Fd < 0)
        Open();
    struct stat info
    {
    };
    // The size before the write is the length to cut back to if only part of the line goes
    // through.
    if (::fstat(m_Fd, &info) != 0)
    {
        Close();
        throw Failure(m_Path, std::string("write failed (") + std::strerror(errno) + ")");
    }
    std::size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(m_Fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // errno is saved first, since the truncate and the close can change it. A write that
            // returns 0 sets no errno, so EIO stands in.
            const int err = n < 0 ? errno : EIO;
            // What went through of the line is taken back; the next open mends what this cannot.
            const bool undone = done == 0 || ::ftruncate(m_Fd, info.st_size) == 0;
            Close();
            throw Failure(m_Path, "write failed after " + std::to_string(done) + " of " +
                                      std::to_string(text.size()) + " bytes (" + std::strerror(err) + ")" +
                                      (undone ? "" : "; the partial line is cut off at the next start"));
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace Native
