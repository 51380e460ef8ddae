// Puts the loading sequence and its screen on an object of the loader scene: a canvas (unless the object
// has one), the controller, the fade (disabled until the sequence enables it), a full-screen background
// child and a company-logo child.
// Call it from the loader scene's builder, so that every Awake sees the finished hierarchy. The look is
// the scene's to choose.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/loading/company_logo_controller.h"
#include "game/loading/loading_canvas_fadeout.h"
#include "game/loading/loading_scene_controller.h"
#include "game/settings/loader_settings.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct LoadingScreenLook
{
    glm::vec4 BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string BackgroundSprite;
    glm::vec4 LogoColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string LogoSprite;
    // The logo's size on landscape screens; portrait screens get CompanyLogoController::SizeInMobile.
    glm::vec2 LogoLandscapeSize{600.0f, 600.0f};
    // The screen's canvas, unless the root already carries one: drawn above the game's interface.
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    int SortingOrder = 1000;
};

struct LoadingScreen
{
    LoadingSceneController* Controller = nullptr;
    LoadingCanvasFadeout* Fadeout = nullptr;
    Engine::Image* Background = nullptr;
    Engine::Image* Logo = nullptr;
    CompanyLogoController* CompanyLogo = nullptr;
};

LoadingScreen AddLoadingScreen(Engine::GameObject& root, std::shared_ptr<const LoaderSettings> settings,
                               const LoadingScreenLook& look = {});
