#include "engine/storage/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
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

// The process id in a temporary file's name ("<file>.tmp-<pid>-<n>"), or -1 when the name is not one of
// ours or, with a prefix, not one of the file's.
long WriterOf(const std::string& name, const std::string& prefix)
{
    std::size_t start = 0;
    if (!prefix.empty())
    {
        if (name.rfind(prefix, 0) != 0)
            return -1;
        start = prefix.size();
    }
    else
    {
        const std::size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0)
            return -1;
        start = mark + 5;
    }
    const std::string rest = name.substr(start);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789", dash + 1) != std::string::npos)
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

// Removes the temporary files in folder whose writers are no longer running; with a prefix, only the
// temporaries of that one file.
void RemoveStale(const std::filesystem::path& folder, const std::string& prefix)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const long pid = WriterOf(it->path().filename().string(), prefix);
        // kill(pid, 0) fails with ESRCH only when no such process exists.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}
} // namespace

std::string ReadText(const std::filesystem::path& path, std::size_t limit)
{
    // Opened without waiting (a FIFO would block the open until a writer comes), then checked on the open
    // file itself, so what is read is what was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw Failure(path, std::strerror(errno));
    struct Closer
    {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        throw Failure(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        throw Failure(path, "is a directory, not a file");
    if (!S_ISREG(info.st_mode))
        throw Failure(path, "is not a regular file (a FIFO, a device or a socket)");
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        throw Failure(path, "is larger than " + std::to_string(limit) + " bytes");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size may change while it is read: never more than the limit and one byte is read.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    while (true)
    {
        if (done == text.size())
        {
            if (text.size() > limit)
                throw Failure(path, "is larger than " + std::to_string(limit) + " bytes");
            text.resize(std::min(limit + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Failure(path, std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    return text;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw Failure(path, std::strerror(errno ? errno : EIO));
    out << text;
    // Pushes buffered text out now, so that a failed write shows in the check below; the
    // destructor would not report it.
    out.flush();
    if (!out)
        throw Failure(path, "write error");
}

std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::string& text)
{
    // Atomic, so threads writing at once draw different numbers.
    static std::atomic<unsigned long> s_Written{0};
    const std::string stem = path.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    std::filesystem::path temp;
    int fd = -1;
    // A name taken already (a writer of an earlier process with the same id) is skipped, never reused.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt)
    {
        temp = stem + std::to_string(s_Written++);
        // O_EXCL makes the open fail with EEXIST on a taken name, and the loop tries the next
        // number. Other errors end it, since a new name would not help.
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
        // write may take only part of the text, so done marks where to resume. A result of 0
        // counts as EIO, or the loop could spin forever.
        if (n <= 0)
        {
            writeErr = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (writeErr == 0 && ::fsync(fd) != 0)
        writeErr = errno;
    // Closes even after a failure, and keeps the first error as the one reported.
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
        // Saved first because unlink may overwrite errno.
        const int err = errno;
        ::unlink(temporary.c_str());
        throw Failure(path, std::strerror(err));
    }
}

void RemoveStaleTemporaries(const std::filesystem::path& path)
{
    RemoveStale(path.has_parent_path() ? path.parent_path() : ".", TemporaryPrefix(path));
}

void RemoveStaleTemporariesIn(const std::filesystem::path& folder)
{
    RemoveStale(folder, "");
}

void WriteTextAtomic(const std::filesystem::path& path, const std::string& text)
{
    CommitTemporary(WriteTemporary(path, text), path);
}

} // namespace Engine::Files
