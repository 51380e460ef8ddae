// A floor cell of the board: its grid address, the ball standing on it, the ball whose colour it last
// received, and the target placed on it. Touches find a cell through its touch shapes (boxes in the cell's
// own space), which the map controller tests against the pointer ray; a cell carries no collider.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/box_shape.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/location.h"
#include "game/gameplay/player_target.h"

#include <memory>
#include <span>

namespace Ostrin::Glidepot::Gameplay
{

class Player;

class Field final : public Engine::Component
{
public:
    // Makes the target marker under a cell and gives its renderer.
    using MarkerFactory = Engine::MeshRenderer& (*)(Engine::GameObject& cell);

    Field() { UseFrameHooks(NoFrameHooks); }

    // Set by Place.
    Location Loc;
    std::shared_ptr<Gameplay::PlayerTarget> PlayerTarget;
    // The ball standing here; written only by the balls (Player::RefreshOccupiedField).
    Engine::Handle<Player> CurrentPlayer;
    // The ball whose colour this cell last received; a record only, the tile's look does not follow it.
    Engine::Handle<Player> CurrentColor;

    // Wiring of the field template: the tile, and how to make the target marker. A cell makes its marker
    // the first time it gets a target; most cells never do, and a board makes hundreds of cells.
    void SetRenderers(Engine::MeshRenderer* tile, MarkerFactory makeTargetMarker);
    // The boxes a touch finds this cell by, in the order they are tried; the storage outlives the cell (the
    // template's own, shared by every cell). None: touches pass over the cell.
    void SetTouchShapes(std::span<const Engine::BoxShape> shapes) { m_TouchShapes = shapes; }
    std::span<const Engine::BoxShape> TouchShapes() const { return m_TouchShapes; }

    // Puts the cell on the board at a grid cell: its address and its object's position.
    void Place(const Location& cell);
    // Shows the marker in the target's colour, or hides it when there is none.
    void Init(std::shared_ptr<Gameplay::PlayerTarget> playerTarget);
    // True when another ball stands here; never for the ball that stands here itself.
    bool IsTaken(const Player* player) const;
    bool IsDone() const;
    void RefreshColor(Player& player, bool skipScore);
    void RefreshColor(std::shared_ptr<Gameplay::PlayerTarget> playerTarget, bool skipScore);

private:
    Engine::Handle<Engine::MeshRenderer> m_MeshRef;
    Engine::Handle<Engine::MeshRenderer> m_TargetFloor;
    MarkerFactory m_MakeTargetMarker = nullptr;
    std::span<const Engine::BoxShape> m_TouchShapes;
};

} // namespace Ostrin::Glidepot::Gameplay
