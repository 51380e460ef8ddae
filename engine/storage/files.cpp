#include "engine/storage/files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace Engine::Files
{

namespace
{
std::runtime_error Failure(const std::filesystem::path& path, const std::string& what)
{
    return std::runtime_error(path.string() + ": " + what);
}

std::string TemporaryPrefix(const std::filesystem::path& path)
{
    return path.filename().string() + ".tmp-";
}

// The process id in a temporary file's name, or -1 when the name is not one of ours.
long WriterOf(const std::string& name, const std::string& prefix)
{
    if (name.rfind(prefix, 0) != 0)
        return -1;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos)
        return -1;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i)
    {
        if (rest[i] < '0' || rest[i] > '9' || pid > 1'000'000'000)
            return -1;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}
} // namespace

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure(path, std::strerror(errno ? errno : ENOENT));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw Failure(path, "read error");
    return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw Failure(path, std::strerror(errno ? errno : EIO));
    out << text;
    out.flush();
    if (!out)
        throw Failure(path, "write error");
}

std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::string& text)
{
    static std::atomic<unsigned long> s_Written{0};
    const std::string stem = path.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    std::filesystem::path temp;
    int fd = -1;
    // A name taken already (a writer of an earlier process with the same id) is skipped, never reused.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt)
    {
        temp = stem + std::to_string(s_Written++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw Failure(temp, std::strerror(errno));
    std::size_t done = 0;
    int writeErr = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            writeErr = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (writeErr == 0 && ::fsync(fd) != 0)
        writeErr = errno;
    if (::close(fd) != 0 && writeErr == 0)
        writeErr = errno;
    if (writeErr != 0)
    {
        ::unlink(temp.c_str());
        throw Failure(temp, std::strerror(writeErr));
    }
    return temp;
}

void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path)
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        const int err = errno;
        ::unlink(temporary.c_str());
        throw Failure(path, std::strerror(err));
    }
}

void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const long pid = WriterOf(it->path().filename().string(), prefix);
        // kill(pid, 0) fails with ESRCH only when no such process exists.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

void WriteTextAtomic(const std::filesystem::path& path, const std::string& text)
{
    CommitTemporary(WriteTemporary(path, text), path);
}

} // namespace Engine::Files
