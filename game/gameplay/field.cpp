/*
 * Keeps one floor cell's state and answers whether another ball blocks it and whether its target
 * is satisfied. Both answers read CurrentPlayer at the time of the call, so they are only as
 * current as the balls' last update of it.
 */
#include "game/gameplay/field.h"

#include "game/common/extensions.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::Gameplay
{

void Field::SetRenderers(Engine::MeshRenderer* tile, MarkerFactory makeTargetMarker)
{
    m_MeshRef = tile;
    m_MakeTargetMarker = makeTargetMarker;
}

void Field::Place(const Location& cell)
{
    Loc = cell.Clone();
    GetTransform().SetPosition(Extensions::ToPosition(cell));
}

void Field::Init(std::shared_ptr<Gameplay::PlayerTarget> playerTarget)
{
    PlayerTarget = std::move(playerTarget);
    // The marker is made at the first target that is not null and then kept: a later null only
    // hides it, and another target gives it a new material.
    if (PlayerTarget && !m_TargetFloor && m_MakeTargetMarker)
        m_TargetFloor = &m_MakeTargetMarker(Object());
    if (Engine::MeshRenderer* marker = m_TargetFloor.Get())
    {
        marker->Object().SetActive(PlayerTarget != nullptr);
        marker->SetSharedMaterial(PlayerTarget && PlayerTarget->Setup ? PlayerTarget->Setup->FloorMat
                                                                      : nullptr);
    }
}

bool Field::IsTaken(const Player* player) const
{
    const Player* here = CurrentPlayer.Get();
    return here != nullptr && here != player;
}

bool Field::IsDone() const
{
    // A cell without a target counts as done, so it never holds back a check over several cells.
    if (!PlayerTarget)
        return true;
    const Player* here = CurrentPlayer.Get();
    return here != nullptr && here->TargetId == PlayerTarget->Id;
}

void Field::RefreshColor(Player& player, bool skipScore)
{
    CurrentColor = &player;
    if (!skipScore)
        PlayerController::RefreshScore();
}

void Field::RefreshColor(std::shared_ptr<Gameplay::PlayerTarget> playerTarget, bool skipScore)
{
    PlayerTarget = std::move(playerTarget);
    // This changes the tile itself, not the marker; without a target or setup the tile keeps its
    // present material.
    if (m_MeshRef && PlayerTarget && PlayerTarget->Setup)
        m_MeshRef->SetSharedMaterial(PlayerTarget->Setup->FloorMat);
    if (!skipScore)
        PlayerController::RefreshScore();
}

} // namespace Ostrin::Glidepot::Gameplay
