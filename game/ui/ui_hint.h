// The hint: the Hint button or H asks for the first slide of a shortest solution from the board as it
// stands. The question runs as a LevelAnalysisTask, so it never holds a frame (a worker on desktop, slices
// on the web page, at once headless); when it answers, the tutorial hand is put over that ball and swipes
// in that direction, and {"ev":"hint","ball":B,"dir":"Forward"} is traced. From a dead end the notice says
// so and the dead-end restart is offered at once ({"ev":"hint","dead":true}); a board with more positions
// than the search may hold gets a notice that says so and {"ev":"hint","unknown":true}; asked again on the
// same board it says so at once rather than search again. On the board the dead-end restart's analysis
// was made from (a level without a table, before its first slide) the hint takes that analysis' answer
// rather than search again. A slide, an undo
// or a restart before the answer drops the question (a slide the ball refuses changes nothing); the hand
// goes away with the next key or touch, as on the first level. Without an analyser the hint does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/common/e_direction.h"
#include "game/gameplay/level_analysis_task.h"
#include "game/ui/layout/ui_player_anchor.h"
#include "game/ui/ui_dead_end_button.h"
#include "game/ui/ui_tutorial_hand.h"

#include <cstdint>
#include <optional>

namespace Ostrin::Glidepot::UI
{

class UIHint final : public Engine::Component
{
public:
    // Scene wiring: the spot the hand stands on, the hand to make there, the restart to offer, the notice.
    Engine::Handle<UIPlayerAnchor> Anchor;
    Engine::Template HandTemplate;
    Engine::Handle<UIDeadEndButton> DeadEnd;
    Engine::Handle<Engine::Text> Notice;
    // How far the hand drags, in the canvas units of its parent.
    float Reach = 340.0f;
    // What the notice says from a dead end and on a board too big to search.
    static constexpr const char* DeadEndNotice = "No way to win from here";
    static constexpr const char* TooBigNotice = "Board too big for a hint";

    // For the button and H: asks about the board as it stands (a question under way is dropped).
    void Ask();
    bool Pending() const { return m_Task.Running(); }
    // The hand once a hint has shown it, and what it showed; null and None before.
    const UITutorialHand* Hand() const { return m_Hand.Get(); }
    std::int32_t HintedBall() const { return m_Ball; }
    EDirection HintedDirection() const { return m_Direction; }

    void Start() override;
    void Update() override;

private:
    void Answer(const Gameplay::LevelSolution& answer);
    void TooBig();
    void ShowNotice(const char* text);
    void ShowHand(std::int32_t ball, EDirection direction);

    Gameplay::LevelAnalysisTask m_Task;
    // The board's change count when the question was asked.
    std::uint64_t m_AskedAt = 0;
    std::uint64_t m_NoticeAt = 0;
    // The board's change count when the search last ran out of room on it; none before.
    std::optional<std::uint64_t> m_TooBigAt;
    Engine::Handle<UITutorialHand> m_Hand;
    std::int32_t m_Ball = -1;
    EDirection m_Direction = EDirection::None;
};

} // namespace Ostrin::Glidepot::UI
