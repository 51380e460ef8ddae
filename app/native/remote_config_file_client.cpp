/*
 * Reads a configuration text on a worker thread and passes the parsed document, or a failure
 * naming the source, to the Deliver callback. The constructor that takes a path wraps the file in
 * a SourceReader and delegates to the general one, so both kinds of source share ReadSource. At
 * most one worker exists at a time, held in m_Worker and joined before the next read and on
 * destruction. RemoteConfigFileProblem makes its checks on the calling thread instead, without a
 * client.
 */
#include "app/native/remote_config_file_client.h"

#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace Native
{

FileRemoteConfigClient::FileRemoteConfigClient(Engine::Runtime& runtime, std::filesystem::path path,
                                               RemoteConfigFileOptions options)
    : FileRemoteConfigClient(
          runtime, path.string(),
          [path, missingIsEmpty = options.MissingFileIsEmpty]() -> std::optional<std::string>
          {
              std::error_code ec;
              // Only a file known to be absent counts as empty. If the check itself fails, ec is
              // set and the read below is tried.
              if (missingIsEmpty && !std::filesystem::exists(path, ec) && !ec)
                  return std::string("{}");
              return Engine::Files::ReadText(path, MaxRemoteConfigBytes);
          },
          options)
{
}

FileRemoteConfigClient::FileRemoteConfigClient(Engine::Runtime& runtime, std::string sourceName,
                                               SourceReader reader, RemoteConfigFileOptions options)
    : Engine::RemoteConfigClientBase(runtime), m_SourceName(std::move(sourceName)),
      m_Reader(std::move(reader)), m_AwaitReads(options.AwaitReads)
{
}

FileRemoteConfigClient::~FileRemoteConfigClient()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_Worker.joinable())
        m_Worker.join();
}

void FileRemoteConfigClient::ReadSource(Deliver deliver)
{
    // One read at a time; the fetch cycle asks for the next only after the last has completed.
    if (m_Worker.joinable())
        m_Worker.join();
    // The worker gets copies of everything it uses: it never touches this client.
    m_Worker = std::thread(
        [reader = m_Reader, name = m_SourceName, deliver = std::move(deliver)]
        {
            std::optional<std::string> text;
            // An exception leaving the thread's function would end the program, so a reader's
            // failure is delivered as a result instead.
            try
            {
                // Calling an empty std::function would throw, so a client without a reader reports
                // that the source cannot be read.
                text = reader ? reader() : std::nullopt;
            }
            catch (const std::exception& error)
            {
                // A file's own failure names it already.
                const std::string what = error.what();
                // With the name "a.json", the message "a.json: too large" is kept as it is, while
                // "no access" becomes "a.json: no access".
                deliver(Engine::RemoteConfigSourceResult::Failure(
                    Engine::RemoteConfigFetchFailureReason::Error,
                    what.rfind(name + ": ", 0) == 0 ? what : name + ": " + what));
                return;
            }
            if (!text)
            {
                deliver(Engine::RemoteConfigSourceResult::Failure(
                    Engine::RemoteConfigFetchFailureReason::Error, name + ": cannot be read"));
                return;
            }
            deliver(Engine::ParseRemoteConfigDocument(*text, name));
        });
    // After this join deliver has already been called when ReadSource returns, and the later joins
    // find nothing left to wait for.
    if (m_AwaitReads)
        m_Worker.join();
}

std::string RemoteConfigFileProblem(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return path + ": is a directory, not a file";
    try
    {
        const std::string text = Engine::Files::ReadText(path, MaxRemoteConfigBytes);
        // The JSON reader names the line of a syntax error, which the document check leaves out.
        Engine::ParseJson(text, path);
        const auto checked = Engine::ParseRemoteConfigDocument(text, path);
        return checked.Status == Engine::RemoteConfigFetchStatus::Success ? std::string() : checked.Problem;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

Engine::RemoteConfigService::Factory RemoteConfigFromFile(std::filesystem::path path,
                                                          RemoteConfigFileOptions options)
{
    // The path is copied into each client and stays in the lambda, so the factory can be called
    // more than once.
    return [path = std::move(path), options](Engine::Runtime& runtime)
    { return std::make_shared<FileRemoteConfigClient>(runtime, path, options); };
}

} // namespace Native
