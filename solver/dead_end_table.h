// The dead ends of one level as a sorted list of packed positions: a position of play is mapped back
// through the board's mirror onto the level's cells, packed as the search packs it, and looked up. No
// search and no allocation per question.
#pragma once

#include "game/gameplay/i_level_analyzer.h"
#include "solver/search.h"
#include "solver/solver_board.h"

#include <vector>

namespace Ostrin::Glidepot::Solver
{

class DeadEndTable final : public Gameplay::IDeadEndTable
{
public:
    // `keys` ascending, packed by SolverBoard(level); boards are built from the level through `mirror`
    // with colour ids `idShift` lower than the level's.
    DeadEndTable(const Data::LevelData& level, std::vector<PositionKey> keys,
                 const Gameplay::BoardMirror& mirror, std::int32_t idShift);

    Gameplay::LevelVerdict CanReachWin(const Data::LevelData& position) const override;
    std::int64_t DeadEnds() const override { return static_cast<std::int64_t>(m_Keys.size()); }

private:
    SolverBoard m_Board;
    std::vector<PositionKey> m_Keys;
    Gameplay::BoardMirror m_Mirror;
    std::int32_t m_IdShift = 0;
    // The colour ids of the level, ascending, and the first key slot and slot count of each.
    std::vector<std::int32_t> m_Colours, m_GroupBegin, m_GroupSize;
};

} // namespace Ostrin::Glidepot::Solver
