// One level played on its own, outside the pack: the editor's grid, or a level opened from a link. While
// Playing, "Main" plays PlayLevel as its only level and a win goes back (to the editor, or on to the game).
//
// The play never moves the player's own progress: BeginPlay puts a copy of the key-value store in its
// place, and EndPlay puts the store back with what the play changed of the switches (sound, vibration,
// hints seen), but not the level reached, its offset or the best moves and stars of a level.
//
// The editor's own state rides along: the grid, its history and the controls' values go in before the
// play starts and come back when the editor scene is built again, so a return from play finds the grid as
// it was.
#pragma once

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "game/creator/grid_history.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Engine
{
class KeyValueStore;
}

namespace Ostrin::Glidepot::Creator
{

class EditorSession : public Engine::RuntimeService
{
public:
    explicit EditorSession(Engine::Runtime&) {}
    static EditorSession& Of(Engine::Runtime& runtime) { return runtime.Service<EditorSession>(); }

    struct Kept
    {
        GridState Grid;
        GridHistory History;
        std::string Name;
        float Colour = 0.0f;
        bool Targets = false;
        GridState SavedGrid;
        std::string CutLevel;
    };

    // Where a won or left play goes.
    enum class Origin
    {
        Editor, // back to the editor scene with its grid
        Link,   // on to the game at the player's own level
    };

    // Sets the play up for the next load of "Main" (a frontend opening a link, before the loading scenes);
    // BeginPlay also loads it.
    void PreparePlay(Engine::Runtime& runtime, std::string levelText, Origin origin);
    void BeginPlay(Engine::Runtime& runtime, std::string levelText, Origin origin);
    // Ends the play (nothing when none runs) and loads where it came from.
    void EndPlay(Engine::Runtime& runtime);
    // Ends the play and opens its level in the editor, as a grid not yet saved ("Edit" on a link's play).
    void EditPlayed(Engine::Runtime& runtime);
    // Whether a key is the player's progress, which a play on its own never changes.
    static bool IsProgressKey(const std::string& key);
    // Whether the player's own progress (kept aside while a play runs) has passed the pack's first level;
    // false while no play runs.
    bool PlayerPassedFirstLevel() const;

    // Raised by EndPlay, before the next scene loads (the web page then drops the link from its address).
    Engine::Event<> PlayEnded;

    bool Playing = false;
    Origin From = Origin::Editor;
    std::string PlayLevel;
    // Set while the editor is away; taken back by the editor when it starts.
    std::optional<Kept> Editor;
    // A level text for the editor to open when it starts (EditPlayed).
    std::optional<std::string> EditLevel;

private:
    std::shared_ptr<Engine::KeyValueStore> m_PlayerPrefs;
    std::set<std::string> m_Changed;
};

} // namespace Ostrin::Glidepot::Creator
