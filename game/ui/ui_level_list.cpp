/*
 * Shows the levels a page at a time in one reused set of cells. Opening picks the page, builds the
 * card if that is still to do, then has Refresh rewrite the cells from MapController's progress;
 * turning a page changes the page number and refreshes again. A touched cell is turned back into a
 * level index, and choosing a reached level restarts the match.
 */
#include "game/ui/ui_level_list.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/level_score.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ostrin::Glidepot::UI
{

using Gameplay::MapController;

void UILevelList::Start()
{
    SetVisible(false);
}

std::int32_t UILevelList::PageCount() const
{
    // Rounds up: 41 levels give (41 + 19) / 20 = 3 pages. The minimum of 1 keeps the upper bound
    // of the page clamps at 0 when there are no levels.
    return std::max<std::int32_t>(1, (MapController::GetLevelCount() + PerPage - 1) / PerPage);
}

void UILevelList::SetVisible(bool value)
{
    if (value && !m_Visible)
    {
        // Opens on the page of the level being played.
        m_Page = std::clamp(MapController::GetPlayedLevelId() / PerPage, 0, PageCount() - 1);
    }
    if (value && Build)
    {
        // Build is emptied before the call, so a SetVisible(true) from inside it cannot build the
        // card twice. This has to come before Refresh, which fills the cells made here.
        const auto build = std::move(Build);
        Build = nullptr;
        Engine::Runtime::CreationBatch batch(Object().GetScene().GetRuntime());
        build(*this);
    }
    m_Visible = value;
    Object().SetActive(value);
    if (value)
        Refresh();
}

void UILevelList::TurnPage(std::int32_t delta)
{
    const std::int32_t page = std::clamp(m_Page + delta, 0, PageCount() - 1);
    if (page == m_Page)
        return;
    m_Page = page;
    Refresh();
}

void UILevelList::Choose(std::int32_t cell)
{
    if (!PlayLevel(m_Page * PerPage + cell))
        AudioController::Play(SoundBank::Refused);
}

bool UILevelList::PlayLevel(std::int32_t index)
{
    Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    // The controller is tested first, so no level is chosen without the restart that puts it on
    // the board.
    if (!controller || !MapController::ChooseLevel(index))
        return false;
    controller->RestartGame();
    return true;
}

void UILevelList::Refresh()
{
    const std::int32_t count = MapController::GetLevelCount();
    const std::int32_t played = MapController::GetPlayedLevelId();
    for (std::size_t i = 0; i < Cells.size(); ++i)
    {
        const Cell& cell = Cells[i];
        // Cell 3 of page 2 is index 43, labelled 44. On the last page, cells past the level count
        // are hidden and otherwise left alone.
        const std::int32_t index = m_Page * PerPage + static_cast<std::int32_t>(i);
        Engine::Button* button = cell.Button.Get();
        if (!button)
            continue;
        button->Object().SetActive(index < count);
        if (index >= count)
            continue;
        const bool reached = MapController::IsLevelReached(index);
        const bool current = index == played;
        button->Interactable = reached;
        // The locked face is its own colour, not the disabled tint, so a locked cell stays readable.
        button->DisabledColor = button->NormalColor;
        // The level on the board is tested first, so its colour wins over the reached one.
        if (Engine::Image* face = button->TargetGraphic.Get())
            face->Color = current ? CurrentFace : reached ? ReachedFace : LockedFace;
        if (Engine::Text* number = cell.Number.Get())
        {
            number->Content = std::to_string(index + 1);
            number->Color = current ? CurrentInk : ReachedInk;
            number->Object().SetActive(reached);
        }
        if (Engine::Image* lock = cell.Lock.Get())
            lock->Object().SetActive(!reached);
        const std::int32_t stars = reached ? Gameplay::LevelScore::StarsOf(index) : 0;
        for (std::size_t s = 0; s < cell.Stars.size(); ++s)
            if (Engine::Image* star = cell.Stars[s].Get())
            {
                star->Object().SetActive(reached);
                // With 2 stars, s = 0 and 1 are lit and s = 2 is not.
                star->Color = static_cast<std::int32_t>(s) < stars ? StarLit : StarUnlit;
            }
    }
    if (Engine::Text* label = PageLabel.Get())
        label->Content = std::to_string(m_Page + 1) + " / " + std::to_string(PageCount());
    if (Engine::Button* previous = PreviousPage.Get())
        previous->Interactable = m_Page > 0;
    if (Engine::Button* next = NextPage.Get())
        next->Interactable = m_Page + 1 < PageCount();
    // A way the pages cannot turn shows no button: a greyed one reads too much like the other.
    const bool turning = PageCount() > 1;
    if (Engine::Button* previous = PreviousPage.Get())
        previous->Object().SetActive(turning && m_Page > 0);
    // On the first of 3 pages only this button shows, on the last only the other.
    if (Engine::Button* next = NextPage.Get())
        next->Object().SetActive(turning && m_Page + 1 < PageCount());
    if (Engine::Text* label = PageLabel.Get())
        label->Object().SetActive(turning);
}

} // namespace Ostrin::Glidepot::UI
