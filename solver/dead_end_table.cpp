/*
 * Tells whether a position is a listed dead end by rebuilding its packed key. The constructor
 * splits the board's ball slots into runs of one colour; CanReachWin sorts each ball's floor index
 * into its colour's run, packs the slots and searches m_Keys. The sorting gives one key whatever
 * order balls of a colour are listed in. A position that cannot be matched to the level is
 * answered Solvable.
 */
#include "solver/dead_end_table.h"

#include <algorithm>
#include <array>

namespace Ostrin::Glidepot::Solver
{

// m_Board is declared before m_Keys, so keys.empty() is read before keys is moved from; swapping
// the members would break this.
DeadEndTable::DeadEndTable(const Data::LevelData& level, std::vector<PositionKey> keys,
                           const Gameplay::BoardMirror& mirror, std::int32_t idShift)
    : m_Board(keys.empty() ? Data::LevelData{} : level), m_Keys(std::move(keys)), m_Mirror(mirror),
      m_IdShift(idShift)
{
    if (m_Keys.empty() || m_Board.BallCount() == 0)
        return;
    // Slot colours 1, 1, 2 give begins 0, 2 and sizes 2, 1.
    for (std::int32_t slot = 0; slot < m_Board.BallCount(); ++slot)
    {
        if (m_Colours.empty() || m_Colours.back() != m_Board.ColourOfSlot(slot))
        {
            m_Colours.push_back(m_Board.ColourOfSlot(slot));
            m_GroupBegin.push_back(slot);
            m_GroupSize.push_back(0);
        }
        ++m_GroupSize.back();
    }
}

Gameplay::LevelVerdict DeadEndTable::CanReachWin(const Data::LevelData& position) const
{
    using Gameplay::LevelVerdict;
    constexpr std::int32_t MostBalls = 64;
    const std::int32_t count = m_Board.BallCount();
    if (m_Keys.empty() || static_cast<std::int32_t>(position.Players.size()) != count || count > MostBalls)
        return LevelVerdict::Solvable;
    std::array<std::int32_t, MostBalls> balls{}, filled{};
    for (const Data::PlayerData& ball : position.Players)
    {
        const std::int64_t colour = std::int64_t(ball.Id) + m_IdShift;
        const auto it = std::lower_bound(m_Colours.begin(), m_Colours.end(), colour);
        if (it == m_Colours.end() || *it != colour)
            return LevelVerdict::Solvable;
        const auto g = static_cast<std::size_t>(it - m_Colours.begin());
        const std::int32_t floor = m_Board.FloorAt(m_Mirror.Apply(Location(ball.X, ball.Y)));
        if (floor < 0 || filled[g] == m_GroupSize[g])
            return LevelVerdict::Solvable; // not a position of this level
        // Ascending within the colour, as the search keeps them.
        std::int32_t i = m_GroupBegin[g] + filled[g]++;
        for (; i > m_GroupBegin[g] && balls[static_cast<std::size_t>(i - 1)] > floor; --i)
            balls[static_cast<std::size_t>(i)] = balls[static_cast<std::size_t>(i - 1)];
        balls[static_cast<std::size_t>(i)] = floor;
    }
    // The ball count matches and no group overflowed, so every slot is filled here.
    const PositionKey key = m_Board.Pack<PositionKey>(balls.data());
    return std::binary_search(m_Keys.begin(), m_Keys.end(), key) ? LevelVerdict::Unsolvable
                                                                 : LevelVerdict::Solvable;
}

} // namespace Ostrin::Glidepot::Solver
