#include "engine/storage/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path)
{
    return path.string() + ".tmp";
}

void WriteTemporary(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path temp = TemporaryPathFor(path);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        throw Failure(temp, std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         ::fsync(fileno(f)) == 0;
    const int writeErr = errno;
    if (std::fclose(f) != 0 || !written)
    {
        std::remove(temp.c_str());
        throw Failure(temp, std::strerror(writeErr ? writeErr : EIO));
    }
}

void CommitTemporary(const std::filesystem::path& path)
{
    const std::filesystem::path temp = TemporaryPathFor(path);
    if (std::rename(temp.c_str(), path.c_str()) != 0)
    {
        const int err = errno;
        std::remove(temp.c_str());
        throw Failure(path, std::strerror(err));
    }
}

void WriteTextAtomic(const std::filesystem::path& path, const std::string& text)
{
    WriteTemporary(path, text);
    CommitTemporary(path);
}

std::filesystem::path UserDataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "glidepot";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "glidepot";
    return std::filesystem::current_path() / "glidepot-data";
}

std::filesystem::path UserConfigFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "glidepot";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "glidepot";
    return std::filesystem::current_path() / "glidepot-config";
}

} // namespace Engine::Files
