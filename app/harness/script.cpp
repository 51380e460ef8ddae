/*
 * Parses script text into commands ordered by time and plays them into the runtime's input.
 * ParseScript checks every command against a table and throws at the first bad line, which is why
 * the player can index Keys and Numbers without checking them again. BeforeStep has to run once
 * ahead of each frame: it first runs what the previous call left in m_Deferred, then applies the
 * commands that fall due, moving m_Next forward. A gesture that spans two frames does its first
 * half at once and queues the second.
 */
#include "app/harness/script.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace Harness
{

namespace
{
using Kind = ScriptCommand::Kind;

struct CommandSpec
{
    const char* Name;
    Kind Type;
    int Numbers; // -1: keys instead of numbers
};
// Numbers counts numeric arguments only. The direction of swipe-cell is extra, and ParseScript
// adds it to the expected count.
constexpr CommandSpec kCommands[] = {
    {"key", Kind::Key, -1},    {"hold", Kind::Hold, -1},       {"release", Kind::Release, -1},
    {"press", Kind::Press, 2}, {"drag", Kind::Drag, 2},        {"lift", Kind::Lift, 2},
    {"swipe", Kind::Swipe, 4}, {"tap-cell", Kind::TapCell, 2}, {"swipe-cell", Kind::SwipeCell, 2},
    {"pause", Kind::Pause, 0}, {"resume", Kind::Resume, 0},
};

// True only if the whole word is one finite number: the ptr check refuses "12px", and isfinite
// refuses "inf" and "nan", which from_chars accepts. On false, out may still have been written, so
// callers must not use it.
bool ParseNumber(const std::string& word, double& out)
{
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The editor's commands and how many numbers each takes; -1 for a word or the rest of the line.
struct EditorSpec
{
    const char* Name;
    int Numbers;
};
// The two rows with -1 are handled by name in ParseScript before the count is used, so a new row
// with -1 needs a branch of its own there.
constexpr EditorSpec kEditorCommands[] = {
    {"slot", 2}, {"colour", 1}, {"target", -1}, {"name", -1}, {"save", 0},
    {"load", 0}, {"clear", 0},  {"undo", 0},    {"redo", 0},
};

// The line after its first two words (time and command), without the space around it.
std::string RestOfLine(const std::string& line)
{
    // Each round steps over one word and the space after it. For "2 name Big Hill" the position
    // goes from 0 to 2 to 7, the B of "Big"; a line with nothing after the command ends at npos
    // and gives the empty string.
    std::size_t at = line.find_first_not_of(" \t");
    for (int word = 0; word < 2 && at != std::string::npos; ++word)
    {
        at = line.find_first_of(" \t", at);
        if (at != std::string::npos)
            at = line.find_first_not_of(" \t", at);
    }
    if (at == std::string::npos)
        return "";
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end + 1 - at);
}

// Screen y grows upwards, so Forward is +y. Left is the fall-through, which holds because
// ParseScript admits only the four names.
glm::vec2 DirectionVector(const std::string& dir)
{
    if (dir == "Forward")
        return {0, 1};
    if (dir == "Back")
        return {0, -1};
    if (dir == "Right")
        return {1, 0};
    return {-1, 0};
}
} // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& source, bool editor)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Throws and so never returns; the code after each check relies on that. The line number is
    // captured by reference, so the message names the line being read at that moment.
    auto fail = [&](const std::string& reason)
    { throw ScriptError(source + ":" + std::to_string(number) + ": " + reason); };
    // A number of a command, small enough for a screen point or a grid cell of 32 bits.
    auto coordinate = [&](const std::string& word)
    {
        double v = 0;
        if (!ParseNumber(word, v))
            fail("'" + word + "' is not a number");
        if (std::abs(v) > MaxScriptCoordinate)
            fail("'" + word + "' is beyond the coordinates a script may use (-1000000 to 1000000)");
        return v;
    };
    while (std::getline(lines, line))
    {
        // Blank and comment lines are counted too, so that the number in an error matches the line
        // in the file.
        ++number;
        // The cut comes before any word is looked at, so a level name cannot hold a '#': "2 name
        // Level #3" gives "Level".
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScriptCommand c;
        c.Line = number;
        if (!ParseNumber(w[0], c.Time) || c.Time < 0 || c.Time > MaxScriptSeconds)
            fail("'" + w[0] + "' is not a time in seconds from 0 to 86400");
        if (w.size() < 2)
            fail("a command must follow the time");
        // Looked up for every command but used only with the editor flag. Without it, a word such
        // as "save" goes on to the table of input commands and fails as unknown.
        const auto* editorCommand = std::find_if(std::begin(kEditorCommands), std::end(kEditorCommands),
                                                 [&](const EditorSpec& s) { return w[1] == s.Name; });
        if (editor && editorCommand != std::end(kEditorCommands))
        {
            c.Type = Kind::Editor;
            c.Verb = w[1];
            const std::vector<std::string> args(w.begin() + 2, w.end());
            // The name is taken from the line itself, because the split into words would lose the
            // exact spacing inside it.
            if (c.Verb == "name")
                c.Text = RestOfLine(line);
            else if (c.Verb == "target")
            {
                if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
                    fail("target takes on or off");
                c.Text = args[0];
            }
            else
            {
                if (args.size() != static_cast<std::size_t>(editorCommand->Numbers))
                    fail(c.Verb + " takes " + std::to_string(editorCommand->Numbers) + " arguments");
                for (const auto& a : args)
                {
                    const double v = coordinate(a);
                    if (c.Verb == "slot" && v != std::floor(v))
                        fail("'" + a + "' is not a whole cell coordinate");
                    // A float holds whole numbers exactly up to 16777216, well above the
                    // coordinate limit of 1000000, so a slot's cell survives the narrowing.
                    c.Numbers.push_back(static_cast<float>(v));
                }
            }
            commands.push_back(std::move(c));
            continue;
        }
        const auto* known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                         [&](const CommandSpec& s) { return w[1] == s.Name; });
        if (known == std::end(kCommands))
            fail("unknown command '" + w[1] + "'");
        c.Type = known->Type;
        const std::vector<std::string> args(w.begin() + 2, w.end());
        if (known->Numbers < 0)
        {
            // "key" is held to one name because Apply presses and releases Keys[0] alone; "hold"
            // and "release" loop over the whole list.
            if (args.empty() || (c.Type == Kind::Key && args.size() != 1))
                fail(std::string(known->Name) + (c.Type == Kind::Key ? " takes one key" : " takes keys"));
            for (const auto& name : args)
            {
                Engine::Key k = Engine::KeyFromName(name);
                if (k == Engine::Key::None)
                    fail("unknown key '" + name + "'");
                c.Keys.push_back(k);
            }
        }
        else
        {
            // For swipe-cell this is 2 + 1 = 3: two cell coordinates and the direction, which the
            // check below can then take from the back of args.
            const std::size_t expected =
                static_cast<std::size_t>(known->Numbers) + (c.Type == Kind::SwipeCell ? 1 : 0);
            if (args.size() != expected)
                fail(std::string(known->Name) + " takes " + std::to_string(expected) + " arguments");
            for (int i = 0; i < known->Numbers; ++i)
            {
                double v = 0;
                v = coordinate(args[static_cast<std::size_t>(i)]);
                if ((c.Type == Kind::TapCell || c.Type == Kind::SwipeCell) && v != std::floor(v))
                    fail("'" + args[static_cast<std::size_t>(i)] + "' is not a whole cell coordinate");
                c.Numbers.push_back(static_cast<float>(v));
            }
            if (c.Type == Kind::SwipeCell)
            {
                c.Direction = args.back();
                if (c.Direction != "Forward" && c.Direction != "Right" && c.Direction != "Back" &&
                    c.Direction != "Left")
                    fail("'" + c.Direction + "' is not a direction (Forward, Right, Back, Left)");
            }
        }
        commands.push_back(std::move(c));
    }
    // The player depends on this order. The sort is stable so that commands of equal time run as
    // written: lines "2 lift", "1 press", "1 drag" (arguments left out) play as press, drag, lift.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.Time < b.Time; });
    return commands;
}

// The commands must be sorted by Time, as ParseScript returns them. BeforeStep stops at the first
// one not yet due, so an earlier one behind it would run late.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands,
                           std::function<glm::vec2(int, int)> cellToScreen)
    : m_Commands(std::move(commands)), m_CellToScreen(std::move(cellToScreen))
{
}

double ScriptPlayer::LastTime() const
{
    return m_Commands.empty() ? 0.0 : m_Commands.back().Time;
}

void ScriptPlayer::BeforeStep(Engine::Runtime& runtime, double dt)
{
    // The queue is emptied before its entries run, so whatever this frame's commands add below
    // waits for the next call. Running the old entries first means a key's release comes before a
    // new press of the same key.
    auto deferred = std::exchange(m_Deferred, {});
    for (auto& d : deferred)
        d(runtime);
    // Command times are game time, so the step is scaled: at game time 2.0 with dt 0.02 and a time
    // scale of 0.5, commands up to 2.01 are due. At scale 0 the end stays at the current time and
    // later commands wait.
    const double frameEnd = runtime.GetTime().GameTime + dt * runtime.GetTime().TimeScale;
    // The small margin keeps rounding in the summed time from pushing a command that falls exactly
    // on the frame's end into the next frame.
    while (m_Next < m_Commands.size() && m_Commands[m_Next].Time <= frameEnd + 1e-9)
        Apply(runtime, m_Commands[m_Next++]);
}

void ScriptPlayer::Apply(Engine::Runtime& runtime, const ScriptCommand& c)
{
    Engine::Input& input = runtime.Input();
    const auto& n = c.Numbers;
    switch (c.Type)
    {
    case Kind::Key:
        input.SetKey(c.Keys[0], true);
        // The key is captured by value because the release runs in a later BeforeStep, when the
        // command reference may no longer be relied on; the runtime is the one passed to that
        // call.
        m_Deferred.push_back([k = c.Keys[0]](Engine::Runtime& r) { r.Input().SetKey(k, false); });
        break;
    case Kind::Hold:
    case Kind::Release:
        for (Engine::Key k : c.Keys)
            input.SetKey(k, c.Type == Kind::Hold);
        break;
    case Kind::Press:
    case Kind::Drag:
    case Kind::Lift:
        // The pointer moves before the button changes, so a press or lift happens at its own
        // point. Drag leaves the button as it was.
        input.SetPointerPosition({n[0], n[1]});
        if (c.Type != Kind::Drag)
            input.SetPointerButton(c.Type == Kind::Press);
        break;
    case Kind::Swipe:
        input.SetPointerPosition({n[0], n[1]});
        input.SetPointerButton(true);
        m_Deferred.push_back(
            [to = glm::vec2(n[2], n[3])](Engine::Runtime& r)
            {
                r.Input().SetPointerPosition(to);
                r.Input().SetPointerButton(false);
            });
        break;
    case Kind::TapCell:
    {
        // A tap goes down and up within one frame and defers nothing, unlike the swipes, which
        // lift on the next call.
        const glm::vec2 at = m_CellToScreen(static_cast<int>(n[0]), static_cast<int>(n[1]));
        input.SetPointerPosition(at);
        input.SetPointerButton(true);
        input.SetPointerButton(false);
        break;
    }
    case Kind::SwipeCell:
    {
        const glm::vec2 at = m_CellToScreen(static_cast<int>(n[0]), static_cast<int>(n[1]));
        // On a 1920 by 1080 screen the reach is 270 pixels, so Forward from (960, 540) lifts at
        // (960, 810).
        const float reach = 0.25f * static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight()));
        input.SetPointerPosition(at);
        input.SetPointerButton(true);
        m_Deferred.push_back(
            [to = at + DirectionVector(c.Direction) * reach](Engine::Runtime& r)
            {
                r.Input().SetPointerPosition(to);
                r.Input().SetPointerButton(false);
            });
        break;
    }
    case Kind::Pause:
        runtime.SetApplicationPaused(true);
        break;
    case Kind::Resume:
        runtime.SetApplicationPaused(false);
        break;
    case Kind::Editor:
        if (m_EditorHandler)
            m_EditorHandler(runtime, c);
        break;
    }
}

} // namespace Harness
