/*
 * Turns a request for help into one of three outcomes: a swiping hand over a ball, a dead-end
 * notice with the restart offered, or a too-big notice. Ask either replies from what is already
 * known or starts a task that Update polls; known and searched solutions both go through Answer.
 * The controller's BoardChanges count ties a question, a notice and a too-big result to the board
 * they belong to.
 */
#include "game/ui/ui_hint.h"

#include "engine/core/game_object.h"
#include "engine/log/trace.h"
#include "engine/ui/ui_event_system.h"
#include "game/gameplay/board_position.h"
#include "game/gameplay/player_controller.h"

namespace Ostrin::Glidepot::UI
{

namespace
{
glm::vec3 Toward(EDirection direction)
{
    // Canvas directions with y up, so Forward drags up the screen. ShowHand scales them by Reach:
    // Left at 340 ends at (-340, 0, 0).
    switch (direction)
    {
    case EDirection::Forward:
        return {0.0f, 1.0f, 0.0f};
    case EDirection::Right:
        return {1.0f, 0.0f, 0.0f};
    case EDirection::Back:
        return {0.0f, -1.0f, 0.0f};
    case EDirection::Left:
        return {-1.0f, 0.0f, 0.0f};
    default:
        return glm::vec3(0.0f);
    }
}
} // namespace

void UIHint::Start()
{
    if (Engine::Text* notice = Notice.Get())
        notice->Object().SetActive(false);
}

void UIHint::Ask()
{
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller || controller->IsGameEnded || controller->IsPlayerMoving)
        return;
    m_AskedAt = controller->BoardChanges();
    // Empty until a search gives up, and an empty optional equals no count, so a first question
    // gets past this test.
    if (m_TooBigAt == m_AskedAt)
    {
        // The same search on the same board would run out of room again.
        m_Task.Cancel();
        TooBig();
        return;
    }
    if (const UIDeadEndButton* deadEnd = DeadEnd.Get())
        if (const Gameplay::LevelSolution* known = deadEnd->AnswerFor(m_AskedAt))
        {
            m_Task.Cancel();
            Answer(*known);
            return;
        }
    m_Task.Start(Gameplay::CurrentBoardPosition(), Gameplay::AnalysisQuestion::Solve);
}

void UIHint::Update()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!controller)
        return;
    if (Engine::Text* notice = Notice.Get();
        notice && notice->Object().ActiveSelf() && controller->BoardChanges() != m_NoticeAt)
        notice->Object().SetActive(false);
    if (runtime.Input().GetKeyDown(Engine::Key::H) &&
        !Engine::UiEventSystem::Of(runtime).InputHeldByOverlay())
        Ask();
    if (!m_Task.Running() && !m_Task.Result())
        return;
    // The answer is for the board it was asked about; a slide, an undo or the win since drops it.
    if (controller->IsGameEnded || controller->IsPlayerMoving || controller->BoardChanges() != m_AskedAt)
    {
        m_Task.Cancel();
        return;
    }
    if (!m_Task.Poll())
        return;
    // Copied before the cancel because Answer runs after it; the cancel keeps the same result from
    // being answered again next frame.
    const Gameplay::LevelAnalysis answer = *m_Task.Result();
    m_Task.Cancel();
    Answer(answer);
}

void UIHint::Answer(const Gameplay::LevelSolution& answer)
{
    if (answer.Verdict == Gameplay::LevelVerdict::Unsolvable)
    {
        Engine::Trace::Emit("hint", {{"dead", true}});
        ShowNotice(DeadEndNotice);
        if (UIDeadEndButton* deadEnd = DeadEnd.Get())
            deadEnd->Offer();
        return;
    }
    // A solution without moves has no first slide to show, so it ends here before front() is
    // called.
    if (answer.Verdict != Gameplay::LevelVerdict::Solvable || answer.Solution.empty())
    {
        TooBig();
        return;
    }
    const Gameplay::AnalyzedMove& first = answer.Solution.front();
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    // The move names its ball by the cell it starts from, so the ball is found by position. Ask
    // and Update return early without a controller, hence no null test here.
    for (std::size_t i = 0; i < controller->Players.size(); ++i)
    {
        const Gameplay::Player* ball = controller->Players[i].Get();
        if (ball && ball->Loc.Compare(first.From))
        {
            ShowHand(ball->TraceIndex, first.Direction);
            return;
        }
    }
}

void UIHint::TooBig()
{
    // The search ran out of room before it settled the board: it may still be won.
    if (const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance())
        m_TooBigAt = controller->BoardChanges();
    Engine::Trace::Emit("hint", {{"unknown", true}});
    ShowNotice(TooBigNotice);
}

void UIHint::ShowNotice(const char* text)
{
    Engine::Text* notice = Notice.Get();
    const Gameplay::PlayerController* controller = Gameplay::PlayerController::Instance();
    if (!notice || !controller)
        return;
    notice->Content = text;
    notice->Object().SetActive(true);
    // Update hides the notice once the board's count differs from this one.
    m_NoticeAt = controller->BoardChanges();
}

void UIHint::ShowHand(std::int32_t ball, EDirection direction)
{
    // Stored and traced before the anchor test, so the hint is on record even where no hand can be
    // shown.
    m_Ball = ball;
    m_Direction = direction;
    Engine::Trace::Emit("hint", {{"ball", ball}, {"dir", DirectionName(direction)}});
    UIPlayerAnchor* anchor = Anchor.Get();
    if (!anchor)
        return;
    anchor->Retarget(ball);
    // One hand is made under the anchor and replayed for later hints while it lives; its swipe
    // starts at the anchor's own origin.
    if (!m_Hand && HandTemplate)
        m_Hand = Object().GetScene().GetRuntime().Instantiate<UITutorialHand>(HandTemplate,
                                                                              &anchor->GetTransform());
    if (UITutorialHand* hand = m_Hand.Get())
        hand->Replay(glm::vec3(0.0f), Toward(direction) * Reach);
}

} // namespace Ostrin::Glidepot::UI
