#include "game/gameplay/map_controller.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/log/trace.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "game/common/extensions.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/field.h"
#include "game/gameplay/level_replay.h"
#include "game/gameplay/player_controller.h"
#include "game/services/firebase_remote_config_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Ostrin::Glidepot::Gameplay
{

namespace
{
// Clamps instead of wrapping: 2147483648 becomes 2147483647.
std::int32_t Saturate(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The two progress keys as a group that saves never move back (see KeyValueStore).
const std::string LevelReachedGroup = "level reached";

// The offset a stored "LevelsIncrement" gives. The game only ever adds to it, so a negative one was
// written by something else and counts as none: the number shown never falls below the index's own.
std::int32_t LevelOffset(std::int32_t stored)
{
    return std::max(stored, 0);
}

void StoreInt(const std::string& key, std::int32_t value)
{
    // Saved at once, so progress does not wait for some later save.
    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetInt(key, value);
    prefs.Save();
}

// Gives a value only when the whole piece is one number that fits 32 bits: "+7" gives 7, while
// "7x", "+-7" and "99999999999" give nothing.
std::optional<std::int32_t> ParsePiece(std::string_view piece)
{
    const auto first = piece.find_first_not_of("\t\n\r\v\f");
    if (first == std::string_view::npos)
        return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of("\t\n\r\v\f") - first + 1);
    // from_chars takes a minus sign but not a plus sign.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-')
        piece.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}
} // namespace

std::set<std::int32_t> MapController::ParseRemovedLevels(std::string_view removalText)
{
    std::set<std::int32_t> removed;
    std::size_t start = 0;
    // For "3;5" the pieces start at 0 and 2, and start then becomes 4, past the size of 3, which
    // ends the loop. A start equal to the size is still valid for substr and yields an empty
    // piece, which is skipped like the one between two adjacent separators.
    while (start <= removalText.size())
    {
        const std::size_t end = std::min(removalText.find_first_of(";, ", start), removalText.size());
        if (const auto value = ParsePiece(removalText.substr(start, end - start)))
            removed.insert(*value);
        start = end + 1;
    }
    return removed;
}

std::shared_ptr<LevelListSettings>
MapController::ApplyRemovedLevels(const std::shared_ptr<LevelListSettings>& levels,
                                  std::string_view removalText)
{
    if (!levels || removalText.empty())
        return levels;
    const std::set<std::int32_t> removed = ParseRemovedLevels(removalText);
    auto filtered = std::make_shared<LevelListSettings>();
    filtered->Name = levels->Name;
    for (std::size_t i = 0; i < levels->Levels.size(); ++i)
    {
        // Indices count in the unfiltered list: naming 1 and 2 of five levels keeps 0, 3 and 4. An
        // index beyond 32 bits cannot be named, so its level is kept without a lookup.
        if (i > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
            removed.count(static_cast<std::int32_t>(i)) == 0)
            filtered->Levels.push_back(levels->Levels[i]);
    }
    if (filtered->Levels.empty() && !levels->Levels.empty())
    {
        Engine::Log::Warning("MapController: removed_levels \"" + std::string(removalText) +
                             "\" takes out all " + std::to_string(levels->Levels.size()) +
                             " levels; the whole list is kept");
        return levels;
    }
    return filtered;
}

void MapController::Awake()
{
    // A later controller takes over from an earlier one.
    s_Instance = this;
    if (!AllLevels)
    {
        Engine::Log::Warning("MapController: no level list is set");
        AllLevels = std::make_shared<LevelListSettings>();
    }
    if (const FirebaseRemoteConfigManager* remote = FirebaseRemoteConfigManager::Instance())
        AllLevels = ApplyRemovedLevels(AllLevels, remote->RemovedLevels());

    Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
    // Another window or tab on the same store may reach further; a save keeps the further of the two.
    prefs.KeepForwardOnly(LevelReachedGroup, {m_LastLevelKey, LevelsIncrementKey},
                          [key = m_LastLevelKey](const Engine::KeyValueStore::ValueMap& values)
                          {
                              const auto find = [&](const std::string& name) -> std::int64_t
                              {
                                  const auto it = values.find(name);
                                  return it == values.end() ? 0 : it->second;
                              };
                              return std::max<std::int64_t>(find(key), 0) +
                                     LevelOffset(static_cast<std::int32_t>(find(LevelsIncrementKey))) + 1;
                          });
    const std::int32_t count = LevelCount();
    const std::int32_t last = LastLevel();
    if (count == 0)
        Engine::Log::Warning("MapController: the level list is empty; the stored level is kept as it is");
    else if (last >= count)
    {
        // The one move back of the level reached besides a wipe: the list has become shorter.
        prefs.MayGoBack(LevelReachedGroup);
        SetLastLevel(count - 1);
    }
    else if (last < 0)
        SetLastLevel(0);
    m_AdditionalLevelNumForUI = LevelOffset(prefs.GetInt(LevelsIncrementKey, 0));

    // A replay chosen for a longer list, or for a level the progress has not reached, is dropped.
    std::optional<std::int32_t>& replay = LevelReplay::Of(Engine::Runtime::Current()).Index;
    if (replay && (*replay < 0 || *replay >= count || !Reached(*replay) || *replay == LastLevel()))
        replay.reset();
    m_ReplayIndex = replay;

    // What another writer saved is taken at a save or a reload; the copy of the offset follows it (this
    // instance's own changes show in the next controller).
    m_PrefsListener = prefs.Learnt.Add(
        [self = Engine::Handle<MapController>(this)](const std::string& key,
                                                     std::optional<std::int32_t> value)
        {
            MapController* controller = self.Get();
            if (!controller || (key != LevelsIncrementKey && key != controller->m_LastLevelKey))
                return;
            controller->m_ProgressLearnt = true;
            if (key == LevelsIncrementKey)
                controller->m_AdditionalLevelNumForUI = LevelOffset(value.value_or(0));
        });
    m_ProgressPlayedAt = LastLevel();
    m_OffsetPlayedAt = m_AdditionalLevelNumForUI;
}

void MapController::Start()
{
    if (LevelCount() == 0)
    {
        Engine::Log::Warning("MapController: no level to build");
        return;
    }
    m_PlayedIndex = GetLevelId();
    GenerateMap(m_PlayedIndex);
}

void MapController::SetTemplates(Engine::Template fieldTemplate, Engine::Template backgroundTemplate)
{
    m_FieldTemplate = std::move(fieldTemplate);
    m_BGTemplate = std::move(backgroundTemplate);
}

void MapController::SetBackgroundSize(std::int32_t width, std::int32_t height, std::int32_t shadowRadiusX,
                                      std::int32_t shadowRadiusY)
{
    m_MapWidth = width;
    m_MapHeight = height;
    m_ShadowedBlocksRadiusX = shadowRadiusX;
    m_ShadowedBlocksRadiusY = shadowRadiusY;
}

std::pair<bool, bool> MapController::MirrorFlags(std::int32_t passes)
{
    // Passes 1 to 7 run through the mirrorings, with 4 plain; 0, negative counts and everything
    // from 8 up are plain too.
    switch (passes)
    {
    case 1:
    case 5:
        return {false, true};
    case 2:
    case 6:
        return {true, false};
    case 3:
    case 7:
        return {true, true};
    default:
        return {false, false};
    }
}

std::int32_t MapController::GetHashCoord(std::int32_t x, std::int32_t y)
{
    // Wraps like the 32-bit arithmetic it stands for instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 1000u * static_cast<std::uint32_t>(y));
}

Field* MapController::GetField(const Location& location)
{
    MapController* controller = Instance();
    if (!controller)
        return nullptr;
    std::uint32_t place = 0;
    return controller->CellOf(GetHashCoord(location.X, location.Y), place);
}

void MapController::ReserveCells(std::size_t count)
{
    // At most half full; checked first, as every new cell asks.
    if (m_CellSlotBits > 0 && count * 2 <= (std::size_t{1} << m_CellSlotBits))
        return;
    int bits = 4;
    while ((std::size_t{1} << bits) < count * 2)
        ++bits;
    if (bits <= m_CellSlotBits)
        return;
    std::vector<CellSlot> old = std::exchange(m_CellSlots, std::vector<CellSlot>(std::size_t{1} << bits));
    m_CellSlotBits = bits;
    for (const CellSlot& slot : old)
        if (slot.Place != 0)
            m_CellSlots[SlotAt(slot.Key)] = slot;
}

std::size_t MapController::SlotAt(std::int32_t key) const
{
    // Fibonacci hashing: the top bits of the key times the golden ratio's fraction, then the next free or
    // matching slot.
    const std::size_t mask = m_CellSlots.size() - 1;
    std::size_t at = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9e3779b97f4a7c15ULL) >>
        (64 - m_CellSlotBits));
    while (m_CellSlots[at].Place != 0 && m_CellSlots[at].Key != key)
        at = (at + 1) & mask;
    return at;
}

Field* MapController::CellOf(std::int32_t key, std::uint32_t& place) const
{
    if (m_CellSlots.empty())
        return nullptr;
    const CellSlot& slot = m_CellSlots[SlotAt(key)];
    if (slot.Place == 0)
        return nullptr;
    place = slot.Place - 1;
    return Fields[place].Get();
}

const std::vector<Engine::Handle<Field>>* MapController::GetFields()
{
    MapController* controller = Instance();
    return controller ? &controller->Fields : nullptr;
}

Field& MapController::CreateField(const Location& cell)
{
    Engine::GameObject& object = Engine::Runtime::Current().Instantiate(m_FieldTemplate, &GetTransform());
    Field* field = object.GetComponent<Field>();
    if (!field)
        field = &object.AddComponent<Field>(); // a template without its Field still gives a working cell
    field->Place(cell);
    ReserveCells(m_CellKeys + 1);
    const std::int32_t key = GetHashCoord(cell.X, cell.Y);
    CellSlot& slot = m_CellSlots[SlotAt(key)];
    if (slot.Place == 0)
        ++m_CellKeys;
    slot = {key, static_cast<std::uint32_t>(Fields.size() + 1)};
    Fields.push_back(field);
    AddToTouchBound(*field);
    return *field;
}

void MapController::AddToTouchBound(const Field& field)
{
    ++m_CellsMade;
    const Location& at = field.Loc;
    if (m_CellsLow.X > m_CellsHigh.X)
        m_CellsLow = m_CellsHigh = at;
    m_CellsLow = Location(std::min(m_CellsLow.X, at.X), std::min(m_CellsLow.Y, at.Y));
    m_CellsHigh = Location(std::max(m_CellsHigh.X, at.X), std::max(m_CellsHigh.Y, at.Y));
    // The cells of a board share their template's shapes: the bound is worked out once for them.
    const std::span<const Engine::BoxShape> shapes = field.TouchShapes();
    if (shapes.empty() || shapes.data() == m_TouchBoundOf)
        return;
    m_TouchBoundOf = shapes.data();
    for (const Engine::BoxShape& shape : shapes)
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point = shape.Center + shape.Rotation * (glm::abs(shape.Size) * 0.5f * sign);
            if (m_TouchLow.x > m_TouchHigh.x)
                m_TouchLow = m_TouchHigh = point;
            m_TouchLow = glm::min(m_TouchLow, point);
            m_TouchHigh = glm::max(m_TouchHigh, point);
        }
}

Field* MapController::FieldUnder(const Engine::Ray& ray, float maxDistance)
{
    MapController* controller = Instance();
    return controller ? controller->Pick(ray, maxDistance) : nullptr;
}

Field* MapController::Pick(const Engine::Ray& ray, float maxDistance)
{
    if (m_LastPick.Valid && m_LastPick.CellsMade == m_CellsMade &&
        Engine::SameCast(m_LastPick.Cast, m_LastPick.MaxDistance, ray, maxDistance))
    {
        // A cell that has died or been deactivated since is no answer any more.
        Field* last = m_LastPick.Cell.Get();
        if (m_LastPick.Cell.Is(nullptr) || (last && last->IsActiveAndEnabled()))
            return last;
    }
    m_LastPick = {true, ray, maxDistance, m_CellsMade, nullptr};
    if (!(maxDistance >= 0.0f) || m_TouchLow.x > m_TouchHigh.x || m_CellsLow.X > m_CellsHigh.X)
        return nullptr;

    // The stretch of the ray inside the box that holds every cell's shapes. The shapes are short, so a ray
    // from the camera crosses them over a few cells; the margin takes in rounding in the cells' places.
    constexpr float kMargin = 1e-3f;
    const glm::vec3 touchLow = m_TouchLow - kMargin, touchHigh = m_TouchHigh + kMargin;
    const glm::vec3 low = Extensions::ToPosition(m_CellsLow) + touchLow;
    const glm::vec3 high = Extensions::ToPosition(m_CellsHigh) + touchHigh;
    float enter = 0.0f, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float origin = ray.Origin[axis], direction = ray.Direction[axis];
        if (std::abs(direction) < 1e-12f)
        {
            if (origin < low[axis] || origin > high[axis])
                return nullptr;
            continue;
        }
        float a = (low[axis] - origin) / direction, b = (high[axis] - origin) / direction;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return nullptr;
    }
    const glm::vec3 from = ray.GetPoint(enter), to = ray.GetPoint(leave);
    // The grid cells whose shapes' box that stretch reaches.
    const auto first = [](float at, float reach, std::int32_t bound)
    { return std::max(bound, static_cast<std::int32_t>(std::ceil(at - reach))); };
    const auto last = [](float at, float reach, std::int32_t bound)
    { return std::min(bound, static_cast<std::int32_t>(std::floor(at - reach))); };
    const std::int32_t x0 = first(std::min(from.x, to.x), touchHigh.x, m_CellsLow.X);
    const std::int32_t x1 = last(std::max(from.x, to.x), touchLow.x, m_CellsHigh.X);
    const std::int32_t y0 = first(std::min(from.z, to.z), touchHigh.z, m_CellsLow.Y);
    const std::int32_t y1 = last(std::max(from.z, to.z), touchLow.z, m_CellsHigh.Y);

    Field* best = nullptr;
    float bestDistance = 0.0f;
    std::uint64_t bestKey = 0; // the cell's place in the creation order, then the shape's in the cell's
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
        {
            std::uint32_t place = 0;
            Field* field = CellOf(GetHashCoord(x, y), place);
            if (!field || field->Loc.X != x || field->Loc.Y != y || !field->IsActiveAndEnabled())
                continue;
            const glm::mat4 toWorld = field->GetTransform().LocalToWorld();
            const std::span<const Engine::BoxShape> shapes = field->TouchShapes();
            for (std::size_t i = 0; i < shapes.size(); ++i)
            {
                const std::uint64_t key = (static_cast<std::uint64_t>(place) << 32) | i;
                const auto hit = shapes[i].Intersect(toWorld, ray, best ? bestDistance : maxDistance);
                if (hit && (!best || hit->Distance < bestDistance ||
                            (hit->Distance == bestDistance && key < bestKey)))
                {
                    best = field;
                    bestDistance = hit->Distance;
                    bestKey = key;
                }
            }
        }
    m_LastPick.Cell = best;
    return best;
}

void MapController::GenerateMap(std::int32_t levelId)
{
    const std::int32_t n = LevelCount();
    // In 64 bits: a stored offset of INT32_MIN over a short list (divisor -1) has no 32-bit quotient.
    const std::int64_t divisor = static_cast<std::int64_t>(n) - LoopStartIndex;
    const std::int32_t passes =
        divisor == 0 || m_ReplayIndex ? 0 : Saturate(m_AdditionalLevelNumForUI / divisor);
    const auto [reverseX, reverseY] = MirrorFlags(passes);

    Fields.clear();
    m_CellSlots.clear();
    m_CellSlotBits = 0;
    m_CellKeys = 0;
    // The touch bound is this board's alone; the count of cells made goes on, so no earlier pick is kept.
    m_CellsLow = Location(0, 0);
    m_CellsHigh = Location(-1, -1);
    m_TouchLow = glm::vec3(0.0f);
    m_TouchHigh = glm::vec3(-1.0f);
    m_TouchBoundOf = nullptr;
    m_HasPlayed = false;
    const Engine::TextResource& resource = AllLevels->Levels[static_cast<std::size_t>(levelId)];
    Data::LevelData level;
    try
    {
        level = m_Serializer.DeserializeLevel(resource);
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(std::string("MapController: no board built: ") + e.what());
        return;
    }
    m_LevelName = resource.Name;

    std::vector<Data::PlayerData> players, targets;
    std::int32_t maxX = -1, maxY = -1;
    for (const auto& f : level.Fields)
    {
        maxX = std::max(maxX, f.X);
        maxY = std::max(maxY, f.Y);
    }
    const BoardMirror mirror{reverseX, reverseY, maxX, maxY};
    auto board = [&mirror](std::int32_t x, std::int32_t y) { return mirror.Apply(Location(x, y)); };

    {
        // The board wakes when it is complete: every Awake sees its object placed and the whole board.
        Engine::Runtime::CreationBatch batch(Engine::Runtime::Current());
        Fields.reserve(level.Fields.size());
        ReserveCells(level.Fields.size());
        for (const auto& f : level.Fields)
            CreateField(board(f.X, f.Y));
        for (const auto& p : level.Players)
        {
            const Location cell = board(p.X, p.Y);
            // The editor never puts a ball off the floor; a hand-made file that does gets a cell for it.
            if (!GetField(cell))
                CreateField(cell);
            players.emplace_back(p.Id - 1, cell.X, cell.Y);
        }
        for (const auto& t : level.PlayerTargets)
        {
            const Location cell = board(t.X, t.Y);
            if (!GetField(cell))
                CreateField(cell); // the match controller initialises it with its target
            targets.emplace_back(t.Id - 1, cell.X, cell.Y);
        }
        AddBackgroundTiles();
    }

    m_Played = PlayedLevel{resource.Name, LevelContentHash(resource.Text), std::move(level), mirror};
    m_HasPlayed = true;
    Engine::Trace::Emit("level", {{"index", levelId}, {"ui", GetLastLevelIdForUI()}, {"name", m_LevelName}});
    PlayerController::LevelLoaded(players, targets);
    if (CameraController* camera = CameraController::Instance())
        camera->FocusCameraOnLevel(Fields);
}

void MapController::AddBackgroundTiles()
{
    if (m_MapHeight < 1 || m_MapWidth < 1 || !m_BGTemplate)
        return;
    // GetField asks the live controller, which is this one but for a scene that holds two.
    const MapController* live = Instance();
    std::uint32_t place = 0;
    for (std::int32_t i = 0; i < m_MapHeight; ++i)
        for (std::int32_t j = 0; j < m_MapWidth; ++j)
        {
            const Location cell(j - m_MapWidth / 2, i - m_MapHeight / 2);
            if (live && live->CellOf(GetHashCoord(cell.X, cell.Y), place))
                continue;
            Engine::GameObject& tile = Engine::Runtime::Current().Instantiate(m_BGTemplate, &GetTransform());
            tile.GetTransform().SetPosition(Extensions::ToPosition(cell));
            if (std::abs(m_MapWidth / 2 - j) > m_ShadowedBlocksRadiusX ||
                std::abs(m_MapHeight / 2 - i) > m_ShadowedBlocksRadiusY)
                for (auto* renderer : tile.GetComponentsInChildren<Engine::MeshRenderer>(true))
                {
                    renderer->ReceiveShadows = false;
                    renderer->CastShadows = false;
                }
        }
}

void MapController::OnDestroy()
{
    Engine::Runtime::Current().Prefs().Learnt.Remove(m_PrefsListener);
    if (s_Instance.Is(this))
        s_Instance.Reset();
}

std::int32_t MapController::LevelCount() const
{
    const std::size_t count = AllLevels ? AllLevels->Levels.size() : 0;
    return Saturate(static_cast<std::int64_t>(count));
}

std::int32_t MapController::LastLevel() const
{
    return Engine::Runtime::Current().Prefs().GetInt(m_LastLevelKey, 0);
}

void MapController::SetLastLevel(std::int32_t index) const
{
    StoreInt(m_LastLevelKey, index);
}

void MapController::RecordNextLevel()
{
    MapController* controller = Instance();
    if (!controller)
        return;
    const std::int32_t count = controller->LevelCount();
    if (count == 0)
    {
        Engine::Log::Warning("MapController: the level list is empty; no next level is recorded");
        return;
    }
    if (controller->m_ReplayIndex)
    {
        // The replay goes on with the following level while that is still behind the progress.
        std::optional<std::int32_t>& replay = LevelReplay::Of(Engine::Runtime::Current()).Index;
        const std::int32_t following = *controller->m_ReplayIndex + 1;
        if (following < count && following != controller->LastLevel() && controller->Reached(following))
            replay = following;
        else
            replay.reset();
        // Nothing of the progress changes; the save keeps what else the win wrote (its best result).
        Engine::Runtime::Current().Prefs().Save();
        Engine::Trace::Emit("level-next", {{"index", replay.value_or(controller->LastLevel())},
                                           {"increment", controller->m_AdditionalLevelNumForUI},
                                           {"replay", replay.has_value()}});
        return;
    }
    // Another window or tab moved the progress while this one played: this one's own step is counted
    // from the level it played, and the save keeps the further of the two (see Awake).
    const bool learnt = controller->m_ProgressLearnt;
    const std::int32_t last = learnt ? controller->m_ProgressPlayedAt : controller->LastLevel();
    if (learnt)
        controller->m_AdditionalLevelNumForUI = controller->m_OffsetPlayedAt;
    std::int64_t next = static_cast<std::int64_t>(last) + 1;
    if (next >= count)
    {
        // A list of LoopStartIndex levels or fewer loops on its last level. Either way the offset grows by
        // the levels skipped, so the number shown rises by exactly one.
        const std::int32_t loopStart = std::min(LoopStartIndex, count - 1);
        controller->m_AdditionalLevelNumForUI =
            Saturate(static_cast<std::int64_t>(controller->m_AdditionalLevelNumForUI) + next - loopStart);
        next = loopStart;
    }
    if (next == last + 1 && !learnt)
        controller->SetLastLevel(static_cast<std::int32_t>(next));
    else
    {
        // Both keys in one save: a crash between two saves would leave the number shown out of step.
        Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
        prefs.SetInts({{LevelsIncrementKey, controller->m_AdditionalLevelNumForUI},
                       {controller->m_LastLevelKey, static_cast<std::int32_t>(next)}});
        prefs.Save();
    }
    Engine::Trace::Emit("level-next",
                        {{"index", next}, {"increment", controller->m_AdditionalLevelNumForUI}});
}

std::int32_t MapController::GetLastLevelId()
{
    const MapController* controller = Instance();
    return controller ? controller->LastLevel() : 0;
}

std::int32_t MapController::GetLastLevelIdForUI()
{
    const MapController* controller = Instance();
    if (!controller)
        return 1;
    if (controller->m_ReplayIndex)
        return Saturate(static_cast<std::int64_t>(*controller->m_ReplayIndex) + 1);
    return Saturate(static_cast<std::int64_t>(controller->LastLevel()) +
                    controller->m_AdditionalLevelNumForUI + 1);
}

const PlayedLevel* MapController::GetPlayedLevel()
{
    const MapController* controller = Instance();
    return controller && controller->m_HasPlayed ? &controller->m_Played : nullptr;
}

std::string MapController::GetLastLevelName()
{
    const MapController* controller = Instance();
    // Set when a board is built, so unlike the number it still names the level on screen after
    // RecordNextLevel.
    return controller ? controller->m_LevelName : std::string();
}

bool MapController::Reached(std::int32_t index) const
{
    if (index < 0 || index >= LevelCount())
        return false;
    return index <= LastLevel() || m_AdditionalLevelNumForUI > 0;
}

bool MapController::IsLevelReached(std::int32_t index)
{
    const MapController* controller = Instance();
    return controller && controller->Reached(index);
}

std::int32_t MapController::GetLevelCount()
{
    const MapController* controller = Instance();
    return controller ? controller->LevelCount() : 0;
}

std::int32_t MapController::GetPlayedLevelId()
{
    const MapController* controller = Instance();
    return controller ? controller->m_PlayedIndex : 0;
}

bool MapController::IsReplay()
{
    const MapController* controller = Instance();
    return controller && controller->m_ReplayIndex.has_value();
}

const Engine::TextResource* MapController::GetLevelResource(std::int32_t index)
{
    const MapController* controller = Instance();
    if (!controller || index < 0 || index >= controller->LevelCount())
        return nullptr;
    return &controller->AllLevels->Levels[static_cast<std::size_t>(index)];
}

bool MapController::ChooseLevel(std::int32_t index)
{
    const MapController* controller = Instance();
    if (!controller || !controller->Reached(index))
        return false;
    std::optional<std::int32_t>& replay = LevelReplay::Of(Engine::Runtime::Current()).Index;
    if (index == controller->LastLevel())
        replay.reset();
    else
        replay = index;
    Engine::Trace::Emit("level-choose", {{"index", index}, {"replay", replay.has_value()}});
    return true;
}

} // namespace Ostrin::Glidepot::Gameplay
