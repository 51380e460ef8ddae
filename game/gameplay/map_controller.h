// The main scene's map controller: which level of the list is played, the progress kept across restarts,
// and the level number shown; and the board built from that level, with the lookup of floor cells by
// grid cell that the balls use while they move.
//
// Progress lives in two persistent keys: "LastLevelPlayed", the 0-based index in the list after removals
// of the level to play next, and "LevelsIncrement", the offset added to that index to form the number
// shown. After the last level play goes on from the seventh level (index 6), and the offset grows so that
// the number shown still rises by one per level won.
//
// The board's cells and background tiles wake together once all of them are made and placed, so an Awake
// of their templates sees its object in place and the whole board.
//
// Each load of the main scene makes a fresh controller. When it is created it takes the levels named by
// the remote value "removed_levels" out of its list, brings the stored index inside the list and reads
// the offset. The static operations answer a neutral value while no controller is live.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_shape.h"
#include "engine/physics/ray.h"
#include "game/common/location.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/played_level.h"
#include "game/settings/level_list_settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

class Field;

class MapController final : public Engine::Component
{
public:
    // Where play goes on after the last level of a list longer than this.
    static constexpr std::int32_t LoopStartIndex = 6;
    static inline const std::string LevelsIncrementKey{"LevelsIncrement"};

    // The live controller, or null.
    static MapController* Instance() { return s_Instance.Get(); }

    // The levels in playing order; set in the scene. Replaced, for this controller only, by a filtered copy
    // when the remote configuration removes levels. A missing list reads as an empty one.
    std::shared_ptr<LevelListSettings> AllLevels;
    // Every floor cell of the current board, in creation order.
    std::vector<Engine::Handle<Field>> Fields;

    // Scene wiring: the floor cell (carrying a Field) and background tile templates.
    void SetTemplates(Engine::Template fieldTemplate, Engine::Template backgroundTemplate);
    // The background square and where its tiles stop casting and receiving shadows.
    void SetBackgroundSize(std::int32_t width, std::int32_t height, std::int32_t shadowRadiusX,
                           std::int32_t shadowRadiusY);

    // The floor cell at a grid cell; null without a controller or where the board has none.
    static Field* GetField(const Location& location);
    // The floor cell whose touch shapes (Field::TouchShapes) the ray meets first within maxDistance; of two
    // met at the same distance, the cell made first, and of one cell's shapes the first. Null without a
    // controller or when the ray meets none. Only the cells near the ray are tried: a cell is looked for
    // where Place put it, and the board's cells do not move. Asked again with the same ray and distance
    // while the board is the same, it answers from the last time.
    static Field* FieldUnder(const Engine::Ray& ray, float maxDistance);
    // The key of a grid cell in the lookup: x + 1000 * y (cells 1000 columns apart in the next row share it).
    static std::int32_t GetHashCoord(std::int32_t x, std::int32_t y);
    // The current board's floor cells; null without a controller.
    static const std::vector<Engine::Handle<Field>>* GetFields();
    // How a pass over the end of the list mirrors the board: {reverse columns, reverse rows}.
    static std::pair<bool, bool> MirrorFlags(std::int32_t passes);

    // Stores the level that follows the one being played. Nothing without a live controller or with an
    // empty list. The board on screen is not touched.
    static void RecordNextLevel();
    // The stored level index; 0 without a live controller.
    static std::int32_t GetLastLevelId();
    // The level number shown to the player; 1 without a live controller.
    static std::int32_t GetLastLevelIdForUI();
    // The name of the level resource the board was built from; empty without a live controller.
    static std::string GetLastLevelName();
    // The level the current board was built from (its name, text hash, file record and mirror), for the
    // analyser's table of the pack; null without a live controller or before a board was built.
    static const PlayedLevel* GetPlayedLevel();

    // Replays from the level list (level_replay.h). A level is reached when the stored progress has got
    // to it: every level once play has passed the end of the list. The level being played is the replayed
    // one during a replay, else the stored one; a replay shows its level's number of the first pass and
    // its board unmirrored.
    static bool IsLevelReached(std::int32_t index);
    // The number of levels in the list after removals; 0 without a live controller.
    static std::int32_t GetLevelCount();
    // The index of the level on the board; 0 without a live controller.
    static std::int32_t GetPlayedLevelId();
    static bool IsReplay();
    // The level at an index of the list; null outside it or without a live controller.
    static const Engine::TextResource* GetLevelResource(std::int32_t index);
    // Chooses the level the next load of "Main" builds: a reached level other than the stored one becomes
    // a replay, the stored one ends any replay. False, and nothing chosen, for a level not reached.
    static bool ChooseLevel(std::int32_t index);

    // The level indices named by a removal text: pieces separated by ';', ',' or ' ', each a 32-bit
    // decimal integer with an optional sign and surrounding tabs or line breaks. Other pieces are skipped.
    static std::set<std::int32_t> ParseRemovedLevels(std::string_view removalText);
    // levels itself for an empty removal text; otherwise a copy holding, in order, every level whose
    // index is not named. A text that would remove every level leaves the list whole, with a warning:
    // the game needs a level to play.
    static std::shared_ptr<LevelListSettings>
    ApplyRemovedLevels(const std::shared_ptr<LevelListSettings>& levels, std::string_view removalText);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The index of the level to build; creation has brought it inside the list.
    std::int32_t GetLevelId() const { return m_ReplayIndex.value_or(LastLevel()); }
    bool Reached(std::int32_t index) const;
    std::int32_t LevelCount() const;
    void GenerateMap(std::int32_t levelId);
    Field& CreateField(const Location& cell);
    // The board's bound for FieldUnder takes in a new cell and its touch shapes.
    void AddToTouchBound(const Field& field);
    Field* Pick(const Engine::Ray& ray, float maxDistance);
    // The square of background tiles, less the cells the board covers.
    void AddBackgroundTiles();
    std::int32_t LastLevel() const;
    void SetLastLevel(std::int32_t index) const;

    static inline Engine::Handle<MapController> s_Instance;

    Engine::Template m_FieldTemplate;
    Engine::Template m_BGTemplate;
    std::int32_t m_MapWidth = 20;
    std::int32_t m_MapHeight = 20;
    std::int32_t m_ShadowedBlocksRadiusX = 4;
    std::int32_t m_ShadowedBlocksRadiusY = 6;
    const std::string m_LastLevelKey{"LastLevelPlayed"};
    // The lookup of cells by key (GetHashCoord): open addressing in a table of a power of two slots, at
    // most half of them used, each the key and the cell's place in Fields plus one (0: free). A board adds
    // a cell without an allocation or a division, and a later cell of the same key takes its slot.
    struct CellSlot
    {
        std::int32_t Key = 0;
        std::uint32_t Place = 0;
    };
    std::vector<CellSlot> m_CellSlots;
    int m_CellSlotBits = 0;
    std::size_t m_CellKeys = 0;
    void ReserveCells(std::size_t count);
    // The slot of a key: the one that holds it, or the free one where it goes.
    std::size_t SlotAt(std::int32_t key) const;
    // The cell of a key, with its place in Fields; null where the board has none.
    Field* CellOf(std::int32_t key, std::uint32_t& place) const;
    // For FieldUnder: the grid cells the board spans, and the box in a cell's own space that holds every
    // touch shape of its cells (empty while no cell has any); the shapes last taken into it; a count of
    // the cells made, and the last answer.
    Location m_CellsLow{0, 0}, m_CellsHigh{-1, -1};
    glm::vec3 m_TouchLow{0.0f}, m_TouchHigh{-1.0f};
    const Engine::BoxShape* m_TouchBoundOf = nullptr;
    std::uint64_t m_CellsMade = 0;
    struct LastPick
    {
        bool Valid = false;
        Engine::Ray Cast;
        float MaxDistance = 0.0f;
        std::uint64_t CellsMade = 0;
        Engine::Handle<Field> Cell;
    } m_LastPick;
    Creator::LevelSerializer m_Serializer;
    std::string m_LevelName;
    PlayedLevel m_Played;
    bool m_HasPlayed = false;
    std::int32_t m_AdditionalLevelNumForUI = 0;
    std::optional<std::int32_t> m_ReplayIndex;
    // The index of the level whose board was built.
    std::int32_t m_PlayedIndex = 0;
    Engine::ListenerId m_PrefsListener = 0;
    // The progress this controller's level was played at, and whether another writer of the store has
    // moved the stored progress since.
    std::int32_t m_ProgressPlayedAt = 0;
    std::int32_t m_OffsetPlayedAt = 0;
    bool m_ProgressLearnt = false;
};

} // namespace Ostrin::Glidepot::Gameplay
