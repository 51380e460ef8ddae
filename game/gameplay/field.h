// A floor cell of the board: its grid address, the ball standing on it, the ball whose colour it last
// received, and the target placed on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/location.h"
#include "game/gameplay/player_target.h"

#include <memory>

namespace Ostrin::Glidepot::Gameplay
{

class Player;

class Field final : public Engine::Component
{
public:
    Field() { UseFrameHooks(NoFrameHooks); }

    Location Loc;
    std::shared_ptr<Gameplay::PlayerTarget> PlayerTarget;
    // The ball standing here; written only by the balls (Player::RefreshOccupiedField).
    Engine::Handle<Player> CurrentPlayer;
    // The ball whose colour this cell last received; a record only, the tile's look does not follow it.
    Engine::Handle<Player> CurrentColor;

    // Wiring of the field template.
    void SetRenderers(Engine::MeshRenderer* tile, Engine::MeshRenderer* targetMarker);

    void Awake() override;
    // Reads Loc again (the builder places the object after creating it) and shows the marker of the
    // target's colour, or hides it when there is none.
    void Init(std::shared_ptr<Gameplay::PlayerTarget> playerTarget);
    // True when another ball stands here; never for the ball that stands here itself.
    bool IsTaken(const Player* player) const;
    bool IsDone() const;
    void RefreshColor(Player& player, bool skipScore);
    void RefreshColor(std::shared_ptr<Gameplay::PlayerTarget> playerTarget, bool skipScore);

private:
    Engine::Handle<Engine::MeshRenderer> m_MeshRef;
    Engine::Handle<Engine::MeshRenderer> m_TargetFloor;
    std::shared_ptr<Engine::Material> m_BaseMat;
};

} // namespace Ostrin::Glidepot::Gameplay
