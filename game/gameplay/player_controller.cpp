/*
 * Carries a match from the loaded board to the restart. LevelLoaded builds the balls and targets,
 * and Start selects the first ball and keeps the start position, so the board has to be loaded by
 * then. From there the pointer ray feeds FocusedPlayer, ReadInput turns presses, swipes and keys
 * into MoveCurrentPlayer or UndoMove, and a ball's TargetFound leads back to the win test and
 * EndGame. IsPlayerMoving, IsGameEnded and m_History are shared by these paths and decide whether
 * a slide or an undo is accepted.
 */
#include "game/gameplay/player_controller.h"

#include "engine/log/trace.h"
#include "engine/render/camera.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/ui_event_system.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/board_position.h"
#include "game/gameplay/field.h"
#include "game/gameplay/level_analysis_service.h"
#include "game/gameplay/level_score.h"
#include "game/gameplay/map_controller.h"
#include "game/services/analytics_manager.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Ostrin::Glidepot::Gameplay
{

namespace
{
constexpr int kSoundWin = 0;
constexpr float kPointerRayLength = 100.0f;
} // namespace

void PlayerController::Awake()
{
    s_Instance = this;
}

void PlayerController::OnDestroy()
{
    m_StartAnalysis.Cancel();
    ClearPlayers();
    // Only its own registration is dropped: if another controller has put itself in s_Instance
    // since, that one stays reachable.
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

void PlayerController::Start()
{
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnGameplayStarted(MapController::GetLastLevelIdForUI());
    SetCurrentPlayer(Players.empty() ? nullptr : Players.front().Get());
    m_StartPosition = CurrentBoardPosition();
    if (ILevelAnalyzer* analyzer = LevelAnalysisService::Current())
    {
        const PlayedLevel* played = MapController::GetPlayedLevel();
        // A negative answer means the table does not know the level. The search starts only then,
        // or when there is no played level to look up; LevelPar later follows the same order,
        // table first and search second.
        if (!played || analyzer->KnownMoves(*played) < 0)
            m_StartAnalysis.Start(m_StartPosition, AnalysisQuestion::DeadEnds);
    }
}

void PlayerController::LevelLoaded(const std::vector<Data::PlayerData>& players,
                                   const std::vector<Data::PlayerData>& targets)
{
    if (auto* controller = Instance())
        controller->InitPlayers(players, targets);
}

void PlayerController::InitPlayers(const std::vector<Data::PlayerData>& players,
                                   const std::vector<Data::PlayerData>& targets)
{
    ClearPlayers();
    for (const auto& p : players)
    {
        const Location location(p.X, p.Y);
        Player* ball = NewPlayer(p.Id, location);
        if (!ball)
            continue;
        // Pushed once for each ball NewPlayer added to Players, so both lists share their indices;
        // ClearPlayers relies on that to remove the right listener from each ball. A ball that
        // could not be created enters neither list.
        m_TargetFoundSubscriptions.push_back(ball->TargetFound.Add([this] { OnPlayer_TargetFound(); }));
        if (Field* field = MapController::GetField(location))
            field->CurrentColor = ball;
    }
    for (const auto& t : targets)
    {
        const Location location(t.X, t.Y);
        // The same target object is held by its field and by Targets, so both see one state.
        auto target = std::make_shared<PlayerTarget>(location, t.Id, GetPlayerSetup(t.Id));
        if (Field* field = MapController::GetField(location))
            field->Init(target);
        Targets.push_back(std::move(target));
    }
}

Player* PlayerController::NewPlayer(std::int32_t id, const Location& loc)
{
    Player* ball = Engine::Runtime::Current().Instantiate<Player>(m_PlayerTemplate, &GetTransform());
    if (!ball)
        return nullptr;
    // Read before the push below, so it equals the ball's position in Players: the third ball gets
    // 2. The move history stores this number and UndoMove hands it to GetPlayer, so the order of
    // Players must not change during a level.
    ball->TraceIndex = static_cast<int>(Players.size());
    if (auto* animator = ball->BallAnimator())
        animator->TraceTag = {{"ball", ball->TraceIndex}};
    ball->Init(id, GetPlayerSetup(id));
    ball->SetLoc(loc.Clone());
    Players.push_back(ball);
    Engine::Trace::Emit("ball", {{"ball", ball->TraceIndex}, {"id", id}, {"x", loc.X}, {"y", loc.Y}});
    return ball;
}

void PlayerController::ClearPlayers()
{
    for (std::size_t i = 0; i < Players.size(); ++i)
    {
        Player* ball = Players[i].Get();
        if (!ball)
            continue;
        // The listener captures this controller, so it is taken off before the ball is destroyed.
        // The size check covers a ball that has no subscription at its index.
        if (i < m_TargetFoundSubscriptions.size())
            ball->TargetFound.Remove(m_TargetFoundSubscriptions[i]);
        Engine::Runtime::Current().Destroy(ball->Object());
    }
    m_TargetFoundSubscriptions.clear();
    Players.clear();
}

void PlayerController::SetCurrentPlayer(Player* player)
{
    // The old ball is made unready before the new one is made ready, so selecting the same ball
    // again leaves it ready. Null just clears the selection, traced as -1.
    if (Player* old = m_CurrentPlayer.Get())
        old->SetReady(false);
    const bool changed = !m_CurrentPlayer.Is(player);
    m_CurrentPlayer = player;
    if (player)
        player->SetReady(true);
    if (changed)
        Engine::Trace::Emit("select", {{"ball", player ? player->TraceIndex : -1}});
}

void PlayerController::SelectByTouch(Player* player)
{
    // Worked out before SetCurrentPlayer overwrites the selection it compares with. Null still
    // deselects, but without sound or vibration.
    const bool changed = player && !m_CurrentPlayer.Is(player);
    SetCurrentPlayer(player);
    if (!changed)
        return;
    AudioController::Play(SoundBank::Click);
    if (auto* vibes = NiceVibrationsManager::Instance())
        vibes->TriggerSelection();
}

std::shared_ptr<PlayerSetup> PlayerController::GetPlayerSetup(std::int32_t id) const
{
    if (PlayerSetups.empty())
        return nullptr;
    const auto last = static_cast<std::int32_t>(PlayerSetups.size()) - 1;
    // An id outside the list takes the nearest setup: with four setups, 7 gives the last (3) and
    // -1 the first (0).
    return PlayerSetups[static_cast<std::size_t>(std::clamp(id, 0, last))];
}

Player* PlayerController::GetPlayer(std::int32_t id)
{
    PlayerController* c = Instance();
    if (!c || id < 0 || id >= static_cast<std::int32_t>(c->Players.size()))
        return nullptr;
    return c->Players[static_cast<std::size_t>(id)].Get();
}

Player* PlayerController::GetPlayerType(std::int32_t id)
{
    PlayerController* c = Instance();
    if (!c)
        return nullptr;
    for (auto& p : c->Players)
        if (p && !p->IsDone() && p->TargetId == id)
            return p.Get();
    return nullptr;
}

void PlayerController::OnPlayer_TargetFound()
{
    // The win test reads which ball stands on each target cell, not the registrations.
    for (const auto& target : Targets)
    {
        // One target without a ball of its id ends the test, and a target whose cell has no field
        // counts as unfilled. With no targets at all the loop falls through and the level is won.
        Field* field = MapController::GetField(target->Location);
        Player* standing = field ? field->CurrentPlayer.Get() : nullptr;
        if (!standing || standing->TargetId != target->Id)
            return;
    }
    EndGame();
}

void PlayerController::EndGame()
{
    PlayerController* c = Instance();
    // TargetFound can be raised again after the win; this check keeps the result, the progress and
    // the restart routine from running twice.
    if (!c || c->IsGameEnded)
        return;
    for (auto& p : c->Players)
        if (p)
            p->SetWin(true);
    c->IsGameEnded = true;
    Engine::Trace::Emit("win");
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->OnGameplayEnded(true, MapController::GetLastLevelIdForUI(),
                                   MapController::GetLastLevelName());
    c->RecordResult();
    MapController::RecordNextLevel();
    AudioController::Play(kSoundWin);
    if (auto* vibes = NiceVibrationsManager::Instance())
        vibes->TriggerSuccess();
    c->StartRoutine(c->DelayedGameRestartReady(true));
}

void PlayerController::RecordResult()
{
    m_Result.Moves = MovesMade();
    // Asked once and kept, because LevelPar cancels the start analysis and a second call could no
    // longer read its answer.
    m_Result.Par = LevelPar();
    m_Result.Stars = LevelScore::StarsFor(m_Result.Moves, m_Result.Par);
    m_Result.Best = LevelScore::RecordWin(MapController::GetLastLevelName(), m_Result.Moves, m_Result.Stars);
    Engine::Trace::Emit("score",
                        {{"moves", m_Result.Moves}, {"par", m_Result.Par}, {"stars", m_Result.Stars}});
}

std::int32_t PlayerController::LevelPar()
{
    ILevelAnalyzer* analyzer = LevelAnalysisService::Current();
    if (!analyzer)
        return LevelScore::NoPar;
    // A shipped level's par is in the pack's table: no search at the win.
    if (const PlayedLevel* played = MapController::GetPlayedLevel())
        if (const std::int32_t known = analyzer->KnownMoves(*played); known >= 0)
            return known;
    const LevelAnalysis* searched = m_StartAnalysis.Result();
    const std::int32_t par =
        searched && searched->Verdict == LevelVerdict::Solvable ? searched->Moves : LevelScore::NoPar;
    // The par has been copied out of the result by now; the pointer from Result is not used after
    // the cancel.
    m_StartAnalysis.Cancel();
    return par;
}

Engine::Routine PlayerController::DelayedGameRestartReady(bool isWon)
{
    co_await Engine::WaitForSeconds{0.5};
    // Until this is set ReadInput ignores the restart press, so a key hit in the first half second
    // does not skip the win. It is set before the event, so listeners already see the restart as
    // ready.
    m_GameRestartReady = true;
    Engine::Trace::Emit("game-ended", {{"isWon", isWon}, {"showUI", true}});
    GameEnded.Invoke(isWon, true);
}

void PlayerController::RestartGame()
{
    Engine::Trace::Emit("game-ended", {{"isWon", false}, {"showUI", false}});
    GameEnded.Invoke(false, false);
    // AfterWin applies to a won level only; a restart in mid-game, such as by the reset keys,
    // loads "Main" even when it is set.
    if (IsGameEnded && AfterWin)
    {
        AfterWin();
        return;
    }
    Engine::Runtime::Current().Scenes().LoadScene("Main");
}

void PlayerController::MoveCurrentPlayer(EDirection direction)
{
    Player* ball = CurrentPlayer();
    if (IsGameEnded || !ball || IsPlayerMoving)
        return;
    // Set before Move, because a refusal calls back from inside it: set afterwards, the flag would
    // stay true and block all further slides.
    IsPlayerMoving = true;
    ++m_BoardChanges;
    // The position is kept before the slide starts, so a win at the slide's start already counts it; a
    // slide the ball refuses (answered within Move) gives it and the change back at once: the board is as
    // it was, and what was worked out for it still holds.
    m_History.Push(MoveHistory::Capture(*this, ball->TraceIndex));
    // The slide may outlast this controller, so the callback holds a handle and does nothing once
    // the controller is gone.
    Engine::Handle<PlayerController> self = this;
    ball->Move(direction,
               [self](bool moved)
               {
                   if (!self)
                       return;
                   self->IsPlayerMoving = false;
                   if (moved)
                       return;
                   --self->m_BoardChanges;
                   if (!self->m_History.Empty())
                       self->m_History.PopLast();
               });
}

bool PlayerController::UndoMove()
{
    if (!CanUndo())
        return false;
    const BoardSnapshot snapshot = m_History.PopLast();
    MoveHistory::Restore(*this, snapshot);
    // Counts up, not back: from 5, a slide gives 6 and its undo 7, so anything worked out for the
    // board at 6 is seen as stale. Only a refused slide returns to 5.
    ++m_BoardChanges;
    Player* ball = GetPlayer(snapshot.MovedBall);
    if (ball)
        Engine::Trace::Emit("undo", {{"ball", ball->TraceIndex}, {"x", ball->Loc.X}, {"y", ball->Loc.Y}});
    SetCurrentPlayer(ball);
    return true;
}

// ---- input ----

void PlayerController::FixedUpdate()
{
    CastPointerRay();
}

void PlayerController::CastPointerRay()
{
    m_LastRayFrame = Engine::Runtime::Current().GetTime().FrameCount;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    const auto ray = camera->ScreenPointToRay(Engine::Runtime::Current().Input().MousePosition());
    Field* field = MapController::FieldUnder(ray, kPointerRayLength);
    // Focus changes only when the ray meets a ball. Over an empty cell or off the board the last
    // ball stays focused, so a swipe may start anywhere and still move it.
    if (field && field->CurrentPlayer)
        FocusedPlayer = field->CurrentPlayer;
}

void PlayerController::Update()
{
    if (m_StartAnalysis.Running())
        m_StartAnalysis.Poll();
    ReadInput();
}

void PlayerController::ReadInput()
{
    Engine::Runtime& rt = Engine::Runtime::Current();
    const Engine::Input& input = rt.Input();
    using Engine::Key;

    // Checked ahead of the overlay and slide tests, so holding these three keys works in any
    // state. It deletes all stored preferences, saved progress kept there included, before
    // restarting.
    if (input.GetKey(Key::Q) && input.GetKey(Key::P) && input.GetKey(Key::M))
    {
        rt.Prefs().DeleteAll();
        rt.Prefs().Save();
        RestartGame();
        return;
    }
    // An advertisement or the review dialog over the game keeps its keys and touches, the touch that
    // closes it included: coming back from one leaves the game as it was.
    if (Engine::UiEventSystem::Of(rt).InputHeldByOverlay())
        return;
    // A press on one of the win panel's buttons, or on the banner over it, is that widget's, not "tap
    // anywhere".
    const bool pressOnButton = input.GetMouseButtonDown() && Engine::UiEventSystem::Of(rt).Pressed();
    if (m_GameRestartReady && input.AnyKeyDown() && !pressOnButton)
    {
        RestartGame();
        return;
    }
    if (IsPlayerMoving)
        return;
    // A press on a button or panel of the interface is meant for it, not for the board behind it: a
    // swipe across the open settings panel must not slide a ball.
    if (input.GetMouseButtonDown() && !Engine::UiEventSystem::Of(rt).PointerDownOverUi())
    {
        // A touch puts the pointer somewhere new; when no physics step has run this frame the focus
        // would still be where the last touch was, so the ray is cast for the press itself.
        if (m_LastRayFrame != rt.GetTime().FrameCount)
            CastPointerRay();
        const glm::vec2 at = input.MousePosition();
        m_StartMousePos = glm::vec3(at.x, at.y, 0.0f);
        if (!CurrentPlayer() || !m_CurrentPlayer.Is(FocusedPlayer.Get()))
            SelectByTouch(FocusedPlayer.Get());
        // Marks a press the board accepted. A release counts as a swipe only after one, so a press
        // that began on the interface and ends over the board does nothing.
        m_InputReady = true;
    }
    if (input.GetMouseButtonUp() && m_InputReady)
    {
        ValidateSwipe();
        m_InputReady = false;
    }
    if (input.GetKeyDown(Key::Z) || input.GetKeyDown(Key::Backspace))
        UndoMove();
    // When several direction keys go down in one frame, the first slide that starts sets
    // IsPlayerMoving and the later calls return; if the ball refuses it, the next direction is
    // tried.
    if (input.GetKeyDown(Key::W))
        MoveCurrentPlayer(EDirection::Forward);
    if (input.GetKeyDown(Key::S))
        MoveCurrentPlayer(EDirection::Back);
    if (input.GetKeyDown(Key::A))
        MoveCurrentPlayer(EDirection::Left);
    if (input.GetKeyDown(Key::D))
        MoveCurrentPlayer(EDirection::Right);
}

void PlayerController::ValidateSwipe()
{
    const glm::vec2 now = Engine::Runtime::Current().Input().MousePosition();
    const glm::vec2 delta = now - glm::vec2(m_StartMousePos);
    // Too short a drag is a tap: it can select the focused ball but never slides it. With a
    // threshold of 50, a drag of (30, 30) is about 42 long and counts as a tap.
    if (glm::length(delta) < m_SwipeTreshold)
    {
        if (!CurrentPlayer() || !m_CurrentPlayer.Is(FocusedPlayer.Get()))
            SelectByTouch(FocusedPlayer.Get());
        return;
    }
    EDirection direction;
    // The longer axis decides: (40, -60) is Back. An exact tie goes to the horizontal, so (50, 50)
    // is Right.
    if (std::abs(delta.y) > std::abs(delta.x))
        direction = delta.y > 0 ? EDirection::Forward : EDirection::Back;
    else
        direction = delta.x > 0 ? EDirection::Right : EDirection::Left;
    MoveCurrentPlayer(direction);
}

} // namespace Ostrin::Glidepot::Gameplay
