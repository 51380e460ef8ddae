/*
 * Keeps two stacks of whole grids, newest at the back. Undo and Redo each pop a grid from one
 * stack and push the caller's present grid onto the other, so repeated calls walk back and forth
 * through the edits.
 */
#include "game/creator/grid_history.h"

namespace Ostrin::Glidepot::Creator
{

void GridHistory::Record(GridState before, const GridState& after)
{
    if (before == after)
        return;
    m_Undo.push_back(std::move(before));
    if (m_Undo.size() > Limit)
        m_Undo.erase(m_Undo.begin());
    m_Redo.clear();
}

std::optional<GridState> GridHistory::Undo(GridState present)
{
    // With nothing to undo, neither stack changes.
    if (m_Undo.empty())
        return std::nullopt;
    GridState back = std::move(m_Undo.back());
    m_Undo.pop_back();
    m_Redo.push_back(std::move(present));
    return back;
}

std::optional<GridState> GridHistory::Redo(GridState present)
{
    if (m_Redo.empty())
        return std::nullopt;
    GridState forward = std::move(m_Redo.back());
    m_Redo.pop_back();
    m_Undo.push_back(std::move(present));
    return forward;
}

void GridHistory::Clear()
{
    m_Undo.clear();
    m_Redo.clear();
}

} // namespace Ostrin::Glidepot::Creator
