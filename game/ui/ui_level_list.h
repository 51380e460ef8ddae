// The level list, opened from the settings panel: the levels in playing order, a page at a time, each
// with the stars of its best result. A level the progress has reached replays when touched (a replay
// never moves the progress back; MapController::ChooseLevel); a level not reached yet shows a lock and
// does nothing. The level on the board is marked. Its card is kept on the screen, clear of the banner,
// by a UIFitCard on the same panel. The card is built on the list's first opening (Build), so a load of
// the scene does not pay for a list that most plays never open.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Ostrin::Glidepot::UI
{

class UILevelList final : public Engine::Component
{
public:
    static constexpr std::int32_t PerPage = 20;

    struct Cell
    {
        Engine::Handle<Engine::Button> Button;
        Engine::Handle<Engine::Text> Number;
        Engine::Handle<Engine::Image> Lock;
        std::array<Engine::Handle<Engine::Image>, 3> Stars;
    };
    // Scene wiring: builds the card on the panel and fills in the parts below; run once, by the first
    // SetVisible(true).
    std::function<void(UILevelList&)> Build;
    // Filled in by Build: PerPage cells in reading order, the page's label and its turning buttons, and the
    // card with the size it was laid out at.
    std::vector<Cell> Cells;
    Engine::Handle<Engine::Text> PageLabel;
    Engine::Handle<Engine::Button> PreviousPage;
    Engine::Handle<Engine::Button> NextPage;
    // Cell faces: reached, the level on the board, locked; star colours lit and unlit.
    glm::vec4 ReachedFace{1.0f}, CurrentFace{1.0f}, LockedFace{0.8f};
    glm::vec4 ReachedInk{0.2f}, CurrentInk{1.0f}, StarLit{1.0f}, StarUnlit{0.8f};

    bool IsVisible() const { return m_Visible; }
    std::int32_t Page() const { return m_Page; }
    std::int32_t PageCount() const;

    // For the buttons.
    void SetVisible(bool value);
    void TurnPage(std::int32_t delta);
    // Replays the level of a cell of the page shown (or plays on from the progress for its own level);
    // nothing for a locked one.
    void Choose(std::int32_t cell);
    // Plays a reached level from its start; false for one not reached.
    static bool PlayLevel(std::int32_t index);

    void Start() override;

private:
    void Refresh();

    bool m_Visible = false;
    std::int32_t m_Page = 0;
};

} // namespace Ostrin::Glidepot::UI
