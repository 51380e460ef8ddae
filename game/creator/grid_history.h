// The editor's undo and redo: whole-grid states, one per edit. A grid is small (a few hundred slots of
// three numbers), so keeping states is simpler and safer than keeping inverse operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

struct SlotState
{
    bool FieldExist = false;
    std::int32_t PlayerId = 0;
    std::int32_t TargetPlayerId = 0;
    bool operator==(const SlotState&) const = default;
};

using GridState = std::vector<SlotState>;

class GridHistory
{
public:
    // The oldest states are dropped beyond this many.
    static constexpr std::size_t Limit = 500;

    // An edit turned before into the present grid; an edit that changed nothing is not recorded. A new
    // edit drops what could have been redone.
    void Record(GridState before, const GridState& after);
    // The state to go back to from present (which becomes redoable), or nullopt when there is none.
    std::optional<GridState> Undo(GridState present);
    std::optional<GridState> Redo(GridState present);

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    void Clear();

private:
    std::vector<GridState> m_Undo;
    std::vector<GridState> m_Redo;
};

} // namespace Ostrin::Glidepot::Creator
