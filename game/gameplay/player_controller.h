// The match controller: owns the level being played. It creates the balls and places the targets once the
// board is built, selects a ball, turns the player's input into slides, runs the win test whenever a
// ball's registration may have changed, and ends a won level: the balls celebrate, progress moves on, and
// half a second later GameEnded(true, true) announces the win; the next key or touch reloads "Main".
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "game/common/e_direction.h"
#include "game/common/location.h"
#include "game/data/level_data.h"
#include "game/data/player_data.h"
#include "game/gameplay/level_analysis_task.h"
#include "game/gameplay/move_history.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_target.h"
#include "game/settings/player_setup.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class PlayerController final : public Engine::Component
{
public:
    std::vector<Engine::Handle<Player>> Players;
    std::vector<std::shared_ptr<PlayerSetup>> PlayerSetups;
    Engine::Handle<Player> FocusedPlayer;
    std::vector<std::shared_ptr<PlayerTarget>> Targets;
    bool IsPlayerMoving = false;
    bool IsGameEnded = false;
    // What the touch after a win does instead of loading "Main" with the next level (a level played on its
    // own goes back where it came from).
    std::function<void()> AfterWin;

    static inline Engine::Event<bool, bool> GameEnded; // isWon, showUI
    static inline Engine::Event<Player*> PlayerEnded;

    static PlayerController* Instance() { return s_Instance.Get(); }

    // Scene wiring.
    void SetPlayerTemplate(Engine::Template ballTemplate) { m_PlayerTemplate = std::move(ballTemplate); }
    void SetSwipeThreshold(float pixels) { m_SwipeTreshold = pixels; }
    float SwipeThreshold() const { return m_SwipeTreshold; }

    // From the map builder, once per board: ids 0-based, cells in board coordinates.
    static void LevelLoaded(const std::vector<Data::PlayerData>& players,
                            const std::vector<Data::PlayerData>& targets);

    Player* CurrentPlayer() const { return m_CurrentPlayer.Get(); }
    void SetCurrentPlayer(Player* player);
    std::shared_ptr<PlayerSetup> GetPlayerSetup(std::int32_t id) const;
    // The ball at position id of Players (creation order); null outside the list.
    static Player* GetPlayer(std::int32_t id);
    // The first unregistered ball of colour id; null when there is none.
    static Player* GetPlayerType(std::int32_t id);
    static void RefreshScore() {}
    static void EndGame();
    void RestartGame();
    void MoveCurrentPlayer(EDirection direction);
    // Takes the latest slide back (move_history.h) and selects the ball that made it; Z or Backspace.
    // Refused (false) while a ball slides, once the level is won, and at the level's start.
    bool UndoMove();
    bool CanUndo() const { return !IsGameEnded && !IsPlayerMoving && !m_History.Empty(); }
    // The slides on the board now: every slide that started, less those taken back.
    std::int32_t MovesMade() const { return static_cast<std::int32_t>(m_History.Size()); }
    // Counts every slide made (from the moment it starts) and every slide taken back, not a slide the
    // ball refuses: what was worked out for the board (a hint, a dead end) is stale once this has moved on.
    std::uint64_t BoardChanges() const { return m_BoardChanges; }
    // For a level the pack's table does not know: the one analysis of the board as the level started
    // (its dead ends, its shortest solution and so its par), searched off the frame while the level is
    // played. Null until it answers, when the table knows the level, and after the win.
    const LevelAnalysis* StartAnalysis() const { return m_StartAnalysis.Result(); }
    bool AnalysingStart() const { return m_StartAnalysis.Running(); }

    // The result of the won level (level_score.h), set at the win: the slides made, the level's par (-1
    // when not known), the stars and the best kept for the level.
    struct LevelResult
    {
        std::int32_t Moves = -1;
        std::int32_t Par = -1;
        std::int32_t Stars = 0;
        std::int32_t Best = -1;
    };
    const LevelResult& Result() const { return m_Result; }

    bool GameRestartReady() const { return m_GameRestartReady; }
    bool InputReady() const { return m_InputReady; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitPlayers(const std::vector<Data::PlayerData>& players,
                     const std::vector<Data::PlayerData>& targets);
    void ClearPlayers();
    Player* NewPlayer(std::int32_t id, const Location& loc);
    void OnPlayer_TargetFound();
    Engine::Routine DelayedGameRestartReady(bool isWon);
    void RecordResult();
    std::int32_t LevelPar();
    void CastPointerRay();
    void ReadInput();
    void ValidateSwipe();
    // The player's own choice of a ball: it also clicks and ticks when the selection changes.
    void SelectByTouch(Player* player);

    static inline Engine::Handle<PlayerController> s_Instance;

    Engine::Template m_PlayerTemplate;
    Engine::Handle<Player> m_CurrentPlayer;
    bool m_GameRestartReady = false;
    bool m_InputReady = false;
    float m_SwipeTreshold = 0.0f;
    glm::vec3 m_StartMousePos{0.0f};
    std::vector<Engine::ListenerId> m_TargetFoundSubscriptions;
    std::uint64_t m_LastRayFrame = ~std::uint64_t(0);
    MoveHistory m_History;
    std::uint64_t m_BoardChanges = 0;
    // The board as the level started, for the par.
    Data::LevelData m_StartPosition;
    // See StartAnalysis; read for the par at the win, when there is no answer yet there are no stars.
    LevelAnalysisTask m_StartAnalysis;
    LevelResult m_Result;
};

} // namespace Ostrin::Glidepot::Gameplay
