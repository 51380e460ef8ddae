// A remote configuration client that reads a JSON object of key to value from a file. Each read runs on a
// worker thread of its own; its result is applied on the main thread (see RemoteConfigClientBase). A file
// that is missing, unreadable or not such an object fails the fetch with a warning naming the file; the
// values in force stay.
//
// The destructor waits for a read still in flight, so no worker outlives the client.
#pragma once

#include "engine/clients/remote_config/remote_config_client_base.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Engine
{

class FileRemoteConfigClient : public RemoteConfigClientBase
{
public:
    // Returns the source's whole text, or none when it cannot be read. Runs on the worker thread.
    using SourceReader = std::function<std::optional<std::string>()>;

    FileRemoteConfigClient(Runtime& runtime, std::filesystem::path path);
    // The same client over any source read in one piece; sourceName is what the log calls it.
    FileRemoteConfigClient(Runtime& runtime, std::string sourceName, SourceReader reader);
    ~FileRemoteConfigClient() override;
    FileRemoteConfigClient(const FileRemoteConfigClient&) = delete;
    FileRemoteConfigClient& operator=(const FileRemoteConfigClient&) = delete;

    const std::string& SourceName() const { return m_SourceName; }

protected:
    RemoteConfigDependencyStatus DependencyStatus() const override
    {
        return RemoteConfigDependencyStatus::Available;
    }
    void ReadSource(Deliver deliver) override;

private:
    std::string m_SourceName;
    SourceReader m_Reader;
    std::thread m_Worker;
};

} // namespace Engine
