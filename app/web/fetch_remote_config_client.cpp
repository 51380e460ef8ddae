/*
 * Supplies remote configuration from a document fetched by URL. CheckDependencies asks for it
 * first and records in m_Shared whether it exists and, on success, its text. DependencyStatus
 * answers from that record, and the first ReadSource uses up the text instead of asking again.
 */
#include "app/web/fetch_remote_config_client.h"

#include "app/web/web_fetch.h"

namespace Web
{

using Engine::RemoteConfigDependencyStatus;
using Engine::RemoteConfigFetchFailureReason;
using Engine::RemoteConfigSourceResult;

FetchRemoteConfigClient::FetchRemoteConfigClient(Engine::Runtime& runtime, std::string url)
    : RemoteConfigClientBase(runtime), m_Url(std::move(url)), m_Shared(std::make_shared<Shared>())
{
}

FetchRemoteConfigClient::~FetchRemoteConfigClient() = default;

RemoteConfigDependencyStatus FetchRemoteConfigClient::DependencyStatus() const
{
    // Until the check has been answered Present is empty, which counts as missing.
    return m_Shared->Present.value_or(false) ? RemoteConfigDependencyStatus::Available
                                             : RemoteConfigDependencyStatus::UnavailableMissing;
}

void FetchRemoteConfigClient::CheckDependencies(DependencyCallback done)
{
    // Tests whether an answer is recorded, not what it was, so a document found missing is not
    // asked for again.
    if (m_Shared->Present)
    {
        RemoteConfigClientBase::CheckDependencies(std::move(done));
        return;
    }
    // The client holds the only lasting strong reference, so a failed lock means that it is gone
    // and the captured this must not be touched. Capturing m_Shared itself would defeat the test.
    std::weak_ptr<Shared> alive = m_Shared;
    FetchText(m_Url,
              [this, alive, done = std::move(done)](int status, std::string body) mutable
              {
                  std::shared_ptr<Shared> shared = alive.lock();
                  if (!shared)
                      return;
                  // Not there (404, or 204 from a server that answers a missing file with no content)
                  // or no answer at all (offline, nothing cached): no source. A server error counts as
                  // there, and fails the fetch later.
                  shared->Present = status != 404 && status != 204 && status != 0;
                  // A 500 leaves Present true with no text, so the first ReadSource makes a
                  // request of its own.
                  if (status >= 200 && status < 300)
                      shared->Document = std::move(body);
                  RemoteConfigClientBase::CheckDependencies(std::move(done));
              });
}

void FetchRemoteConfigClient::ReadSource(Deliver deliver)
{
    if (m_Shared->Document)
    {
        // Taken out and cleared before delivery, so the next read fetches afresh.
        std::string text = std::move(*m_Shared->Document);
        m_Shared->Document.reset();
        deliver(Engine::ParseRemoteConfigDocument(text, m_Url));
        return;
    }
    // Captures copies and not this, so the handler itself needs no living client.
    FetchText(m_Url,
              [url = m_Url, deliver = std::move(deliver)](int status, std::string body)
              {
                  if (status >= 200 && status < 300)
                      deliver(Engine::ParseRemoteConfigDocument(body, url));
                  else
                      deliver(RemoteConfigSourceResult::Failure(
                          RemoteConfigFetchFailureReason::Error,
                          url + ": could not be read (" +
                              (status ? "HTTP status " + std::to_string(status) : std::string("no answer")) +
                              ")"));
              });
}

} // namespace Web
