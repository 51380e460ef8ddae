#include "app/desktop/desktop_services.h"

#include "app/desktop/privacy_page.h"
#include "app/frontend/product.h"
#include "app/native/json_lines_analytics_client.h"
#include "app/native/open_url_desktop_client.h"
#include "app/native/remote_config_file_client.h"
#include "app/native/user_folders.h"
#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/clients/analytics/analytics_service.h"
#include "engine/clients/open_url/open_url_service.h"
#include "engine/clients/remote_config/remote_config_client_base.h"
#include "engine/clients/remote_config/remote_config_service.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/simulated_review_client.h"
#include "engine/clients/review/ui_review_presenter.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"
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
    if (options.RemoteConfig.empty())
        return {};
    std::error_code ec;
    if (std::filesystem::is_directory(options.RemoteConfig, ec))
        return options.RemoteConfig + ": is a directory, not a file";
    try
    {
        const auto checked = Engine::ParseRemoteConfigDocument(
            Engine::Files::ReadText(options.RemoteConfig, Native::MaxRemoteConfigBytes),
            options.RemoteConfig);
        return checked.Status == Engine::RemoteConfigFetchStatus::Success ? std::string() : checked.Problem;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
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

void SetUpServices(Engine::Runtime& runtime, const Options& options, bool scripted)
{
    // The default file may come and go: while it is missing the service answers no remote values.
    if (const std::filesystem::path file = RemoteConfigFile(options, scripted); !file.empty())
        runtime.Service<Engine::RemoteConfigService>().SetFactory(Native::RemoteConfigFromFile(
            file, {.MissingFileIsEmpty = options.RemoteConfig.empty(), .AwaitReads = scripted}));

    if (!options.Bench)
        runtime.Service<Engine::AnalyticsService>().SetClient(
            std::make_shared<Native::JsonLinesAnalyticsClient>(
                Native::UserDataFolder(Frontend::ProductFolderName)));

    std::string privacyPage = PrivacyPolicyUrl;
    if (!scripted)
    {
        auto opener = std::make_shared<Native::OpenUrlDesktopClient>();
        if (privacyPage == Ostrin::Glidepot::UI::kShippedPrivacyPage)
        {
            privacyPage = WriteLocalPrivacyPage();
            // The sample ads lead to the page's part about them.
            for (const std::string& page : {privacyPage, privacyPage + "#ads"})
                if (!privacyPage.empty())
                {
                    opener->AllowLocalPage(page);
                    Engine::OpenUrlService::Of(runtime).AllowLocalPage(page);
                }
            if (!privacyPage.empty())
                PrivacyPolicyUrl = privacyPage;
        }
        Engine::OpenUrlService::Of(runtime).SetClient(std::move(opener));
    }

    if (auto* ads = runtime.Service<Engine::AdNetworkService>().ClientAs<Engine::SimulatedAdNetworkClient>())
    {
        auto presenter = std::make_shared<Engine::UiAdPresenter>(runtime);
        presenter->LandingPageUrl = PrivacyPolicyUrl + "#ads";
        ads->SetPresenter(std::move(presenter));
    }
    if (auto* review = runtime.Service<Engine::ReviewService>().ClientAs<Engine::SimulatedReviewClient>())
        review->SetPresenter(std::make_shared<Engine::UiReviewPresenter>(runtime, Frontend::ProductName));
}

} // namespace Desktop
