// A remote configuration client that reads a JSON object of key to value from a file. Each read runs on a
// worker thread of its own; its result is applied on the main thread (see RemoteConfigClientBase). A file
// that is missing, unreadable or not such an object fails the fetch with a warning naming the file; the
// values in force stay.
//
// The destructor waits for a read still in flight, so no worker outlives the client.
//
// Every fetch that is not served from the cache reads the file again, so a changed file takes effect at
// the next fetch of the refetch cycle.
#pragma once

#include "engine/clients/remote_config/remote_config_client_base.h"
#include "engine/clients/remote_config/remote_config_service.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Native
{

// The largest remote configuration file read; a larger one fails the fetch (ours holds a few dozen keys).
inline constexpr std::size_t MaxRemoteConfigBytes = 1u << 20;

struct RemoteConfigFileOptions
{
    // A file that does not exist reads as an object with no keys, not as a failed fetch: an optional file
    // in the user's folder that may appear later.
    bool MissingFileIsEmpty = false;
    // Each fetch waits for its read to finish before it returns, so the completion is queued at the same
    // point of every run whatever the worker's timing (the headless runner, scripted desktop runs).
    bool AwaitReads = false;
};

class FileRemoteConfigClient : public Engine::RemoteConfigClientBase
{
public:
    // Returns the source's whole text, or none when it cannot be read. Runs on the worker thread.
    using SourceReader = std::function<std::optional<std::string>()>;

    FileRemoteConfigClient(Engine::Runtime& runtime, std::filesystem::path path,
                           RemoteConfigFileOptions options = {});
    // The same client over any source read in one piece; sourceName is what the log calls it.
    FileRemoteConfigClient(Engine::Runtime& runtime, std::string sourceName, SourceReader reader,
                           RemoteConfigFileOptions options = {});
    ~FileRemoteConfigClient() override;
    FileRemoteConfigClient(const FileRemoteConfigClient&) = delete;
    FileRemoteConfigClient& operator=(const FileRemoteConfigClient&) = delete;

    const std::string& SourceName() const { return m_SourceName; }

protected:
    Engine::RemoteConfigDependencyStatus DependencyStatus() const override
    {
        return Engine::RemoteConfigDependencyStatus::Available;
    }
    void ReadSource(Deliver deliver) override;

private:
    std::string m_SourceName;
    SourceReader m_Reader;
    bool m_AwaitReads;
    std::thread m_Worker;
};

// What is wrong with a file named on a command line as the remote configuration (a folder, missing,
// unreadable, not JSON, not an object of key to value), naming the file; empty when it is good. A
// frontend asks before it starts, so that a bad file stops the run instead of failing every fetch.
std::string RemoteConfigFileProblem(const std::string& path);

// The factory of clients that read this file at every fetch (the desktop game's --remote-config FILE, or
// the file in the user's config folder), for RemoteConfigService::SetFactory.
Engine::RemoteConfigService::Factory RemoteConfigFromFile(std::filesystem::path path,
                                                          RemoteConfigFileOptions options = {});

} // namespace Native
