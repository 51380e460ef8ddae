/*
 * Hands the supplied clients to the runtime's services and installs the level analyser. A null
 * supply is skipped, which leaves the service with what it already had. The panels come last,
 * because they attach to whichever ad and review clients are then in place. The editor swaps in
 * its own analyser through the same helper, with a smaller job: a different limit and no known
 * facts.
 */
#include "app/frontend/frontend.h"

#include "app/frontend/product.h"
#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/clients/ads/ui_ad_presenter.h"
#include "engine/clients/analytics/analytics_service.h"
#include "engine/clients/haptics/haptics_service.h"
#include "engine/clients/open_url/open_url_service.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/simulated_review_client.h"
#include "engine/clients/review/ui_review_presenter.h"
#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"
#include "game/ui/ui_privacy_button.h"

namespace Frontend
{

namespace
{
void UseLevelAnalyzer(Engine::Runtime& runtime, std::int64_t stateLimit,
                      std::span<const Ostrin::Glidepot::Solver::LevelFacts> facts)
{
    Ostrin::Glidepot::Gameplay::LevelAnalysisService::Of(runtime).SetAnalyzer(
        std::make_shared<Ostrin::Glidepot::Solver::LevelAnalyzer>(stateLimit, facts));
}
} // namespace

void SetUp(Engine::Runtime& runtime, const Supplies& supplies)
{
    if (supplies.Prefs)
        runtime.SetPrefs(supplies.Prefs);
    // NoRemoteConfig wins: a factory supplied along with it is ignored.
    if (supplies.NoRemoteConfig)
        runtime.Service<Engine::RemoteConfigService>().UseUnavailable();
    else if (supplies.RemoteConfig)
        runtime.Service<Engine::RemoteConfigService>().SetFactory(supplies.RemoteConfig);
    if (supplies.Analytics)
        runtime.Service<Engine::AnalyticsService>().SetClient(supplies.Analytics);
    if (supplies.Haptics)
        runtime.Service<Engine::HapticsService>().SetClient(supplies.Haptics);
    auto& openUrl = Engine::OpenUrlService::Of(runtime);
    if (supplies.OpenUrl)
        openUrl.SetClient(supplies.OpenUrl);
    // Added through the service, after any supplied client has been set.
    for (const std::string& page : supplies.LocalPages)
        openUrl.AllowLocalPage(page);
    if (supplies.AdNetwork)
        runtime.Service<Engine::AdNetworkService>().SetClient(supplies.AdNetwork);
    // Installed on every call, so UseEditorAnalyzer has to run after SetUp for the editor's limit
    // to stand.
    UseLevelAnalyzer(runtime, Ostrin::Glidepot::Solver::InteractiveStateLimit,
                     Ostrin::Glidepot::Solver::ShippedLevelFacts());
    Ostrin::Glidepot::Gameplay::LevelAnalysisService::Of(runtime).SetRunMode(supplies.AnalysisRunMode);

    if (!supplies.ShowsPanels)
        return;
    // Null when the client in use is of another kind, such as a supplied ad network; that client
    // then gets no presenter.
    if (auto* ads = runtime.Service<Engine::AdNetworkService>().ClientAs<Engine::SimulatedAdNetworkClient>())
    {
        auto presenter = std::make_shared<Engine::UiAdPresenter>(runtime);
        // The address is read now, so a frontend that changes PrivacyPolicyUrl must do so before
        // SetUp. The desktop does it while building its supplies, and allows this same address
        // with #ads as a local page.
        presenter->LandingPageUrl = Ostrin::Glidepot::UI::PrivacyPolicyUrl + "#ads";
        ads->SetPresenter(std::move(presenter));
    }
    if (auto* review = runtime.Service<Engine::ReviewService>().ClientAs<Engine::SimulatedReviewClient>())
        review->SetPresenter(std::make_shared<Engine::UiReviewPresenter>(runtime, ProductName));
}

void UseEditorAnalyzer(Engine::Runtime& runtime)
{
    // Replaces only the analyser; the run mode chosen in SetUp is not touched here.
    UseLevelAnalyzer(runtime, EditorStateLimit, {});
}

} // namespace Frontend
