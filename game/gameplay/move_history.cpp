/*
 * Turns the live board into plain indices and back again. Capture finds each ball, target and cell
 * colour by its position in the controller's or the map's list, so a snapshot holds no pointers.
 * Restore works in a fixed order: balls that change cells let go of them, then the balls are
 * placed with their own side of the target link, and last the targets' side and the cell colours
 * are written.
 */
#include "game/gameplay/move_history.h"

#include "game/gameplay/field.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_controller.h"

#include <algorithm>
#include <cmath>

namespace Ostrin::Glidepot::Gameplay
{

namespace
{
// Compares addresses, not values. A null item gives -1, the same answer as an item that is not in
// the list.
template <typename List, typename Item>
std::int32_t IndexIn(const List& list, const Item* item)
{
    if (!item)
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&*list[i] == item)
            return static_cast<std::int32_t>(i);
    return -1;
}

// The way back from IndexIn for balls: -1, or an index past the end of the list, gives null, which
// clears the link it is assigned to.
Player* BallAt(const PlayerController& controller, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= controller.Players.size())
        return nullptr;
    return controller.Players[static_cast<std::size_t>(index)].Get();
}

// A rotation put back through a parent's transform may differ from the one read in the last bits.
bool SameRotation(glm::quat a, glm::quat b)
{
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot
    // product is the cosine of half the angle between them, so this limit accepts up to about half
    // a degree.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}
} // namespace

bool BoardSnapshot::operator==(const BoardSnapshot& other) const
{
    if (Balls.size() != other.Balls.size())
        return false;
    for (std::size_t i = 0; i < Balls.size(); ++i)
        if (!(Balls[i].Loc == other.Balls[i].Loc) || Balls[i].Target != other.Balls[i].Target ||
            !SameRotation(Balls[i].Rotation, other.Balls[i].Rotation))
            return false;
    return TargetPlayers == other.TargetPlayers && FieldColors == other.FieldColors &&
           MovedBall == other.MovedBall;
}

BoardSnapshot MoveHistory::Capture(const PlayerController& controller, std::int32_t movedBall)
{
    BoardSnapshot snapshot;
    snapshot.MovedBall = movedBall;
    // Resolved once and kept in the order of Players, so an index found here is also the ball's
    // index in the controller.
    std::vector<const Player*> balls;
    for (const auto& handle : controller.Players)
        balls.push_back(handle.Get());
    snapshot.Balls.reserve(balls.size());
    for (const Player* ball : balls)
    {
        // A ball that is gone still gets a default entry; leaving it out would shift the index of
        // those after it.
        BoardSnapshot::Ball entry;
        if (ball)
        {
            entry.Loc = ball->Loc.Clone();
            entry.Rotation = ball->GetTransform().Rotation();
            entry.Target = IndexIn(controller.Targets, ball->CurrentTarget().get());
        }
        snapshot.Balls.push_back(entry);
    }
    snapshot.TargetPlayers.reserve(controller.Targets.size());
    for (const auto& target : controller.Targets)
        snapshot.TargetPlayers.push_back(target ? IndexIn(balls, target->CurrentPlayer.Get()) : -1);
    if (const auto* fields = MapController::GetFields())
    {
        snapshot.FieldColors.reserve(fields->size());
        for (const auto& field : *fields)
            snapshot.FieldColors.push_back(field ? IndexIn(balls, field->CurrentColor.Get()) : -1);
    }
    return snapshot;
}

void MoveHistory::Restore(PlayerController& controller, const BoardSnapshot& snapshot)
{
    const std::size_t ballCount = std::min(snapshot.Balls.size(), controller.Players.size());
    // Balls that change cells leave theirs first: a ball put back on a cell another ball is about to leave
    // must not be cleared from it when that ball goes.
    for (std::size_t i = 0; i < ballCount; ++i)
    {
        Player* ball = controller.Players[i].Get();
        if (!ball || ball->Loc == snapshot.Balls[i].Loc)
            continue;
        if (Field* field = ball->OccupiedField.Get(); field && field->CurrentPlayer.Is(ball))
            field->CurrentPlayer.Reset();
        // SetLoc clears whatever cell is still noted here. If A returns to cell 3 and B then
        // leaves cell 3 for 5, B's stale link would wipe A from it.
        ball->OccupiedField.Reset();
    }
    for (std::size_t i = 0; i < ballCount; ++i)
    {
        Player* ball = controller.Players[i].Get();
        if (!ball)
            continue;
        const BoardSnapshot::Ball& entry = snapshot.Balls[i];
        std::shared_ptr<PlayerTarget> target;
        if (entry.Target >= 0 && static_cast<std::size_t>(entry.Target) < controller.Targets.size())
            target = controller.Targets[static_cast<std::size_t>(entry.Target)];
        // This sets only the ball's side of the target link; the next loop sets the target's side.
        ball->Restore(entry.Loc, entry.Rotation, std::move(target));
    }
    for (std::size_t i = 0; i < std::min(snapshot.TargetPlayers.size(), controller.Targets.size()); ++i)
        if (const auto& target = controller.Targets[i])
            target->CurrentPlayer = BallAt(controller, snapshot.TargetPlayers[i]);
    if (const auto* fields = MapController::GetFields())
        for (std::size_t i = 0; i < std::min(snapshot.FieldColors.size(), fields->size()); ++i)
            if (Field* field = (*fields)[i].Get())
                field->CurrentColor = BallAt(controller, snapshot.FieldColors[i]);
}

BoardSnapshot MoveHistory::PopLast()
{
    // Moved out first, because pop_back destroys the element.
    BoardSnapshot last = std::move(m_Snapshots.back());
    m_Snapshots.pop_back();
    return last;
}

} // namespace Ostrin::Glidepot::Gameplay
