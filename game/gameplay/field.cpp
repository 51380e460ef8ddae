#include "game/gameplay/field.h"

#include "game/common/extensions.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::Gameplay
{

void Field::SetRenderers(Engine::MeshRenderer* tile, Engine::MeshRenderer* targetMarker)
{
    m_MeshRef = tile;
    m_TargetFloor = targetMarker;
}

void Field::Awake()
{
    Loc = Extensions::ToLocation(GetTransform().Position());
    if (m_MeshRef)
        m_BaseMat = m_MeshRef->SharedMaterial();
    if (m_TargetFloor)
        m_TargetFloor->Object().SetActive(false);
}

void Field::Init(std::shared_ptr<Gameplay::PlayerTarget> playerTarget)
{
    Loc = Extensions::ToLocation(GetTransform().Position());
    PlayerTarget = std::move(playerTarget);
    if (m_TargetFloor)
    {
        m_TargetFloor->Object().SetActive(PlayerTarget != nullptr);
        m_TargetFloor->SetSharedMaterial(PlayerTarget && PlayerTarget->Setup ? PlayerTarget->Setup->FloorMat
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
    if (m_MeshRef && PlayerTarget && PlayerTarget->Setup)
        m_MeshRef->SetSharedMaterial(PlayerTarget->Setup->FloorMat);
    if (!skipScore)
        PlayerController::RefreshScore();
}

} // namespace Ostrin::Glidepot::Gameplay
