/*
 * Compares the screen's height and width once, in Awake, so turning the device later does not
 * change the logo's size.
 */
#include "game/loading/company_logo_controller.h"

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

void CompanyLogoController::Awake()
{
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    if (input.ScreenHeight() < input.ScreenWidth())
        return;
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetSize(SizeInMobile);
}
