/*
 * Polls the controller's result late in each frame and, when its move count is new, fills in the
 * stars and the text line.
 */
#include "game/ui/ui_win_result.h"

#include "engine/core/game_object.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

std::string UIWinResult::LineFor(std::int32_t moves, std::int32_t par, std::int32_t best)
{
    std::string line = "Moves " + std::to_string(moves);
    // A negative par or best means there is none and leaves its part out; zero is still printed.
    if (par >= 0)
        line += "   Par " + std::to_string(par);
    if (best >= 0)
        line += "   Best " + std::to_string(best);
    return line;
}

void UIWinResult::LateUpdate()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    const Gameplay::PlayerController::LevelResult& result = controller->Result();
    // Negative Moves means no result yet; the move count alone tells a new result from the one on
    // show.
    if (result.Moves < 0 || result.Moves == m_ShownMoves)
        return;
    m_ShownMoves = result.Moves;
    if (Engine::GameObject* row = StarRow.Get())
        row->SetActive(result.Stars > 0);
    // With two stars earned, indexes 0 and 1 are lit and index 2 is not.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Engine::Image* star = Stars[i].Get())
            star->Color = static_cast<std::int32_t>(i) < result.Stars ? LitColor : UnlitColor;
    if (Engine::Text* line = Line.Get())
        line->Content = LineFor(result.Moves, result.Par, result.Best);
}

} // namespace Ostrin::Glidepot::UI
