#include "game/scenes/loader_scenes.h"

#include "engine/render/camera.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/loading/loading_screen.h"
#include "game/services/firebase_remote_config_manager.h"
#include "game/services/services_setup.h"

namespace Ostrin::Glidepot::Scenes
{

namespace
{
// A camera that only clears the screen, so the loading screen has a calm backdrop behind it.
void AddBackdropCamera(Engine::Scene& scene)
{
    auto& camera = scene.CreateObject("Backdrop Camera").AddComponent<Engine::Camera>();
    camera.BackgroundColor = {0.80f, 0.85f, 0.90f, 1.0f};
}
} // namespace

void BuildLoaderScene(Engine::Scene& scene)
{
    AddBackdropCamera(scene);
    Engine::GameObject& loader = scene.CreateObject("Loader");
    LoadingScreenLook look;
    look.BackgroundColor = {0.80f, 0.85f, 0.90f, 1.0f};
    look.LogoSprite = "app_icon";
    AddLoadingScreen(loader, LoaderSettings::MakeBasic(), look);
    // Created after the loading controller, so its loading task is registered with it.
    scene.CreateObject("RemoteConfig").AddComponent<FirebaseRemoteConfigManager>();
}

void BuildLateLoaderScene(Engine::Scene& scene, const ServiceSetup& services)
{
    AddBackdropCamera(scene);
    AddAnalyticsManager(scene.CreateObject("Analytics"), services.Providers);
    AddAdvertisingManager(scene.CreateObject("Advertising"), services.Providers, services.AdIds);
    scene.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>();
}

} // namespace Ostrin::Glidepot::Scenes
