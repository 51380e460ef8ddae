/*
 * Checks an address, starts the configured program on it and leaves the wait for the child to a
 * detached thread, so the result tells whether the program started and not whether a page opened.
 */
#include "app/native/open_url_desktop_client.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Native
{

bool OpenUrlDesktopClient::OpenUrl(const std::string& url)
{
    // A local page has to match an allowed address exactly, character for character.
    if (!Engine::IsWebAddress(url) &&
        std::find(m_LocalPages.begin(), m_LocalPages.end(), url) == m_LocalPages.end())
    {
        Engine::Log::Warning("open URL: not a web address, not opened");
        return false;
    }
    std::string program = m_Program;
    std::string address = url;
    std::vector<char*> argv{program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is built from that and not from
    // errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
    {
        Engine::Log::Warning("open URL: could not start " + m_Program + ": " + std::strerror(error));
        return false;
    }
    // The thread outlives this call and perhaps the client, so it captures nothing but a copy of
    // the pid.
    std::thread(
        [pid]
        {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

} // namespace Native
