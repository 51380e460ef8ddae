// The input script language shared by the headless runner and the desktop frontend.
// One command a line: "TIME COMMAND ARGS", TIME in seconds of game time; "#" starts a comment.
//   key K                 K goes down this frame and up the next
//   hold K... / release K...
//   press X Y / drag X Y / lift X Y     primary pointer down at / moved to / up at screen pixels
//   swipe X1 Y1 X2 Y2     press at (X1, Y1), lift at (X2, Y2) on the next frame
//   tap-cell X Y          press and lift on the screen point of grid cell (X, Y)
//   swipe-cell X Y DIR    press on cell (X, Y), lift a quarter of the screen's shorter side away in DIR
//   pause / resume        the app is paused / resumed
// With the level editor (ParseScript's editor flag):
//   slot X Y              click the slot whose cell is (X, Y)
//   colour N              the colour slider's value N (a float; the editor truncates it)
//   target on|off         the ball/target toggle
//   name TEXT             the level name: the rest of the line ("name" alone: the empty name)
//   save / load / clear / undo / redo
// Screen pixels have their origin at the bottom-left.
#pragma once

#include "app/frontend/values.h"
#include "engine/input/input.h"

#include <functional>
#include <glm/glm.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine
{
class Runtime;
}

namespace Harness
{

// The largest time of a command, in seconds of game time (a day), and the largest magnitude of a screen
// or cell coordinate.
inline constexpr double MaxScriptSeconds = Frontend::MaxRunSeconds;
// The largest script file read.
inline constexpr std::size_t MaxScriptBytes = 4u << 20;
inline constexpr double MaxScriptCoordinate = 1'000'000.0;

// A script that does not parse; what() is "<source>:<line>: <reason>".
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand
{
    enum class Kind
    {
        Key,
        Hold,
        Release,
        Press,
        Drag,
        Lift,
        Swipe,
        TapCell,
        SwipeCell,
        Pause,
        Resume,
        Editor
    };
    double Time = 0.0;
    Kind Type = Kind::Key;
    std::vector<Engine::Key> Keys;
    std::vector<float> Numbers; // coordinates, in the order written
    std::string Direction;      // swipe-cell: Forward, Right, Back or Left
    std::string Verb;           // editor: slot, colour, target, name, save, load, clear, undo or redo
    std::string Text;           // editor: the name, or "on" / "off"
    int Line = 0;
};

// editor: the editor's commands are taken too.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& source,
                                       bool editor = false);

// Feeds a parsed script into the runtime's input, frame by frame.
class ScriptPlayer
{
public:
    // cellToScreen gives the screen point of a grid cell (through the main camera) at the time of use.
    ScriptPlayer(std::vector<ScriptCommand> commands, std::function<glm::vec2(int, int)> cellToScreen);

    // Call before each Runtime::Step(dt): applies every command due by the end of that frame, and what
    // earlier commands left for this frame (the key-up after "key", the lift after "swipe").
    void BeforeStep(Engine::Runtime& runtime, double dt);

    // Where editor commands go; they are dropped without one.
    void SetEditorHandler(std::function<void(Engine::Runtime&, const ScriptCommand&)> handler)
    {
        m_EditorHandler = std::move(handler);
    }

    // Game time of the last command (0 for an empty script).
    double LastTime() const;
    bool Finished() const { return m_Next >= m_Commands.size() && m_Deferred.empty(); }

private:
    void Apply(Engine::Runtime& runtime, const ScriptCommand& c);

    std::vector<ScriptCommand> m_Commands;
    std::function<glm::vec2(int, int)> m_CellToScreen;
    std::function<void(Engine::Runtime&, const ScriptCommand&)> m_EditorHandler;
    std::size_t m_Next = 0;
    std::vector<std::function<void(Engine::Runtime&)>> m_Deferred; // for the next frame
};

} // namespace Harness
