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
#include "game/data/player_data.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_target.h"
#include "game/settings/player_setup.h"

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
    void CastPointerRay();
    void ReadInput();
    void ValidateSwipe();

    static inline Engine::Handle<PlayerController> s_Instance;

    Engine::Template m_PlayerTemplate;
    Engine::Handle<Player> m_CurrentPlayer;
    bool m_GameRestartReady = false;
    bool m_InputReady = false;
    float m_SwipeTreshold = 0.0f;
    glm::vec3 m_StartMousePos{0.0f};
    std::vector<Engine::ListenerId> m_TargetFoundSubscriptions;
    std::uint64_t m_LastRayFrame = ~std::uint64_t(0);
};

} // namespace Ostrin::Glidepot::Gameplay
