// The positions the board has been in before each slide of the level, newest last, so that slides can be
// taken back one by one to the level's start. A snapshot holds everything a slide changes: where every
// ball stands and which way it faces, which target each ball is registered on, and which ball's colour
// every floor cell last received. Restoring one puts all of it back as it was and raises no event: the
// win test never runs on a restored position, so an undo can neither win a level nor leave a win half
// made. Balls, targets and cells are kept by their place in the match controller's and the map's lists,
// which stay the same for the whole level.
#pragma once

#include "game/common/location.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class PlayerController;

struct BoardSnapshot
{
    struct Ball
    {
        Location Loc;
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // The place in the controller's Targets of the target the ball is registered on; -1 for none.
        std::int32_t Target = -1;
    };
    std::vector<Ball> Balls;
    // For each target, the ball registered on it; -1 for none.
    std::vector<std::int32_t> TargetPlayers;
    // For each floor cell of the map, the ball whose colour it last received; -1 for none.
    std::vector<std::int32_t> FieldColors;
    // The ball that slid away from this position.
    std::int32_t MovedBall = -1;

    bool operator==(const BoardSnapshot& other) const;
};

class MoveHistory
{
public:
    // The board as it stands now, as the position the ball at movedBall slides away from.
    static BoardSnapshot Capture(const PlayerController& controller, std::int32_t movedBall);
    // Puts the board back as the snapshot has it. A snapshot of another board (other counts of balls,
    // targets or cells) restores what the two share.
    static void Restore(PlayerController& controller, const BoardSnapshot& snapshot);

    void Push(BoardSnapshot snapshot) { m_Snapshots.push_back(std::move(snapshot)); }
    // Removes the newest snapshot and hands it over; only on a history that is not empty.
    BoardSnapshot PopLast();
    bool Empty() const { return m_Snapshots.empty(); }
    std::size_t Size() const { return m_Snapshots.size(); }
    void Clear() { m_Snapshots.clear(); }

private:
    std::vector<BoardSnapshot> m_Snapshots;
};

} // namespace Ostrin::Glidepot::Gameplay
