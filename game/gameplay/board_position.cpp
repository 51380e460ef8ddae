/*
 * Copies plain numbers out of the two live controllers into a fresh record, which then keeps the
 * position of this moment even when balls move on.
 */
#include "game/gameplay/board_position.h"

#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/player_target.h"

namespace Ostrin::Glidepot::Gameplay
{

Data::LevelData CurrentBoardPosition()
{
    Data::LevelData position;
    if (const auto* fields = MapController::GetFields())
        for (const auto& field : *fields)
            if (field)
                position.Fields.emplace_back(field->Loc.X, field->Loc.Y);
    if (PlayerController* controller = PlayerController::Instance())
    {
        // Empty handles are skipped here and in the other two loops, so a list can be shorter than
        // the one it is read from.
        for (const auto& ball : controller->Players)
            if (ball)
                position.Players.emplace_back(ball->TargetId, ball->Loc.X, ball->Loc.Y);
        for (const auto& target : controller->Targets)
            if (target)
                position.PlayerTargets.emplace_back(target->Id, target->Location.X, target->Location.Y);
    }
    return position;
}

} // namespace Ostrin::Glidepot::Gameplay
