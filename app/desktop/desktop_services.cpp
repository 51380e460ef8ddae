#include "app/desktop/desktop_services.h"

#include "app/desktop/privacy_page.h"
#include "app/frontend/product.h"
#include "app/native/json_lines_analytics_client.h"
#include "app/native/open_url_desktop_client.h"
#include "app/native/remote_config_file_client.h"
#include "app/native/user_folders.h"
#include "engine/log/log.h"
#include "engine/storage/key_value_store.h"
#include "game/ui/ui_privacy_button.h"

#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Desktop
{

using Ostrin::Glidepot::UI::PrivacyPolicyUrl;

std::filesystem::path RemoteConfigFile(const Options& options, bool scripted)
{
    if (!options.RemoteConfig.empty())
        return options.RemoteConfig;
    if (scripted || options.Bench)
        return {};
    return Native::UserConfigFolder(Frontend::ProductFolderName) / RemoteConfigFileName;
}

std::string CheckRemoteConfigOption(const Options& options)
{
    return options.RemoteConfig.empty() ? std::string()
                                        : Native::RemoteConfigFileProblem(options.RemoteConfig);
}

std::string WriteLocalPrivacyPage()
{
    const std::filesystem::path file =
        Native::UserDataFolder(Frontend::ProductFolderName) / Ostrin::Glidepot::UI::kShippedPrivacyPage;
    try
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << PrivacyPageHtml;
        if (!out)
            throw std::runtime_error("cannot be written");
    }
    catch (const std::exception& e)
    {
        Engine::Log::Warning("privacy page: " + file.string() + ": " + e.what());
        return {};
    }
    // A file: address of the absolute path; a space is the one character a home folder is likely to
    // hold that an address may not.
    std::string address = "file://";
    for (const char c : std::filesystem::absolute(file).string())
        address += c == ' ' ? std::string("%20") : std::string(1, c);
    return address;
}

Frontend::Supplies Supplies(const Options& options, bool scripted)
{
    Frontend::Supplies supplies;
    if (!options.Prefs.empty())
        supplies.Prefs = std::make_shared<Engine::FileKeyValueStore>(options.Prefs);
    else if (!scripted && !options.Bench && !options.Editor)
    {
        // The editor's plays keep no progress: they must not move the player's own.
        // Scripted runs start from a fresh store every time so they replay the same.
        const std::filesystem::path folder = Native::UserDataFolder(Frontend::ProductFolderName);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec)
            Engine::Log::Warning("cannot create " + folder.string() + ": " + ec.message());
        // Even without its folder: then every save fails, and the player is told so.
        supplies.Prefs = std::make_shared<Engine::FileKeyValueStore>(folder / "prefs.json");
    }

    // The default file may come and go: while it is missing the service answers no remote values.
    if (const std::filesystem::path file = RemoteConfigFile(options, scripted); !file.empty())
        supplies.RemoteConfig = Native::RemoteConfigFromFile(
            file, {.MissingFileIsEmpty = options.RemoteConfig.empty(), .AwaitReads = scripted});

    if (!options.Bench)
        supplies.Analytics = std::make_shared<Native::JsonLinesAnalyticsClient>(
            Native::UserDataFolder(Frontend::ProductFolderName));

    if (!scripted)
    {
        auto opener = std::make_shared<Native::OpenUrlDesktopClient>();
        if (PrivacyPolicyUrl == Ostrin::Glidepot::UI::kShippedPrivacyPage)
        {
            const std::string privacyPage = WriteLocalPrivacyPage();
            // The sample ads lead to the page's part about them.
            if (!privacyPage.empty())
            {
                for (const std::string& page : {privacyPage, privacyPage + "#ads"})
                {
                    opener->AllowLocalPage(page);
                    supplies.LocalPages.push_back(page);
                }
                PrivacyPolicyUrl = privacyPage;
            }
        }
        supplies.OpenUrl = std::move(opener);
    }

    supplies.ShowsPanels = true;
    // A scripted run keeps its trace independent of a worker's timing.
    supplies.AnalysisRunMode = scripted ? Ostrin::Glidepot::Gameplay::AnalysisRunMode::Inline
                                        : Ostrin::Glidepot::Gameplay::AnalysisRunMode::Worker;
    return supplies;
}

} // namespace Desktop
