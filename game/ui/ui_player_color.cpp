/*
 * Copies the colour once, so later changes to the setup do not show. Label and image are tinted
 * independently and either may be absent; a ball without a setup changes neither.
 */
#include "game/ui/ui_player_color.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

void UIPlayerColor::Start()
{
    const Gameplay::Player* player = Gameplay::PlayerController::GetPlayer(PlayerId);
    if (!player || !player->Setup)
        return;
    const glm::vec4 color = player->Setup->UIColor;
    if (auto* text = GetComponent<Engine::Text>())
        text->Color = color;
    if (auto* image = GetComponent<Engine::Image>())
        image->Color = color;
}

} // namespace Ostrin::Glidepot::UI
