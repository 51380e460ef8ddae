// Remote configuration from a JSON document on the page's own site ("remote-config.json"). The service is
// available when the document is there: the dependency check asks for it (the page started that request
// while the game loaded), and a missing document (404) makes the service unavailable, as when no source is
// set on the desktop. Each later fetch reads the document again; a read that fails or is not a JSON
// object of key to value fails the fetch with a warning, and the values in force stay.
#pragma once

#include "engine/clients/remote_config/remote_config_client_base.h"

#include <memory>
#include <optional>
#include <string>

namespace Web
{

class FetchRemoteConfigClient : public Engine::RemoteConfigClientBase
{
public:
    FetchRemoteConfigClient(Engine::Runtime& runtime, std::string url);
    ~FetchRemoteConfigClient() override;

    void CheckDependencies(DependencyCallback done) override;

protected:
    Engine::RemoteConfigDependencyStatus DependencyStatus() const override;
    void ReadSource(Deliver deliver) override;

private:
    // Shared with reads in flight, which outlive a client that goes first.
    struct Shared
    {
        std::optional<bool> Present;         // what the dependency check found
        std::optional<std::string> Document; // its text, for the first read
    };
    std::string m_Url;
    std::shared_ptr<Shared> m_Shared;
};

} // namespace Web
