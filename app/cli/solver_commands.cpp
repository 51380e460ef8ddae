/*
 * Runs the level solver, the pack check and the level generator from the command line and formats
 * their results. The commands share one path: read the flags, with a UsageError leading to the
 * usage text, load the levels or prepare the output folder, time the solver's work with the steady
 * clock, and print. The code 2 stands for bad arguments, an unusable file or a failed write, and 1
 * for a finished run that falls short, such as a pack with problems or too few generated levels.
 * For solve, an unsolvable level is a result like any other and still gives 0.
 */
#include "app/cli/solver_commands.h"

#include "app/frontend/values.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/difficulty.h"
#include "solver/generator.h"
#include "solver/pack_rules.h"
#include "solver/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Cli
{

namespace
{
namespace Solver = Ostrin::Glidepot::Solver;
using Frontend::ParseInteger;
using Frontend::ValueAfter;
using Ostrin::Glidepot::Creator::LevelLimits;
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Gameplay::LevelVerdict;

// A bad command line: the message, then the command's usage. The values of flags are read by the
// frontends' one reader, which throws the same.
using UsageError = Frontend::ValueError;

// The named value of a flag, or a usage error listing the names.
template <class Parse>
auto Choice(const std::string& flag, const std::string& text, Parse parse, const char* names)
{
    // parse returns an optional-like value that is empty for a name it does not know. The names
    // argument completes the sentence, so a rejected "star" reads "--shape: 'star' is not open,
    // ring, ...".
    const auto value = parse(text);
    if (!value)
        throw UsageError(flag + ": '" + text + "' is not " + names);
    return *value;
}

// Throws for a folder and lets exceptions from reading and parsing pass through, so the callers
// need a single handler for the three cases.
LevelData ReadLevelFile(const std::string& file)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(file + ": is a folder, not a level file");
    return LevelSerializer::ParseLevel(Engine::Files::ReadText(file, LevelLimits::MaxTextBytes), file);
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    // Converting to a floating-point duration keeps the fraction: 1,500,000 ns become 1.5 rather
    // than 1.
    return std::chrono::duration<double, std::milli>(d).count();
}

// Fixed(12.345, 1) gives "12.3"; with 0 decimals the point is left out as well.
std::string Fixed(double v, int decimals)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

const char* VerdictWord(LevelVerdict verdict)
{
    // Only the two proven verdicts have a word of their own; anything else counts as undecided.
    switch (verdict)
    {
    case LevelVerdict::Solvable:
        return "yes";
    case LevelVerdict::Unsolvable:
        return "no";
    default:
        return "unknown";
    }
}

// Larger than a signed 32-bit integer can hold, so the limit has to stay 64 bits wide wherever it
// is passed on.
constexpr std::int64_t kMaxLimit = 4'000'000'000LL;

void PrintSolveText(const std::string& file, const Solver::SearchResult& r, double ms, std::int64_t limit,
                    std::ostream& out)
{
    out << file << "\n";
    out << "solvable: " << VerdictWord(r.Verdict);
    // A problem text takes precedence as the stated reason; the state limit is named only for an
    // unknown verdict without one.
    if (!r.Problem.empty())
        out << " (" << r.Problem << ")";
    else if (r.Verdict == LevelVerdict::Unknown)
        out << " (state limit " << limit << " reached)";
    out << "\n";
    if (r.Verdict == LevelVerdict::Solvable)
    {
        out << "moves: " << r.Solution.size() << "\n";
        for (const auto& move : r.Solution)
            out << move.From.X << " " << move.From.Y << " " << DirectionName(move.Direction) << "\n";
    }
    out << "states: " << r.States << "\n";
    // A search that did not run to completion has seen only part of the states, so its count is
    // withheld instead of being printed as if it were final.
    out << "dead ends: " << (r.Complete ? std::to_string(r.DeadEnds) : std::string("unknown")) << "\n";
    // A negative number means that there is no such way, while 0 is a real answer and is printed.
    if (r.Complete && r.MovesToDeadEnd >= 0)
        out << "shortest way into a dead end: " << r.MovesToDeadEnd << " moves\n";
    out << "time: " << Fixed(ms, 1) << " ms\n";
}

Engine::Json SolveJson(const std::string& file, const Solver::SearchResult& r, double ms)
{
    Engine::Json j;
    j["file"] = file;
    // Three outcomes are kept apart: true, false, and null for a search that reached no verdict.
    j["solvable"] = r.Verdict == LevelVerdict::Unknown ? Engine::Json(nullptr)
                                                       : Engine::Json(r.Verdict == LevelVerdict::Solvable);
    const bool solved = r.Verdict == LevelVerdict::Solvable;
    j["moves"] = solved ? Engine::Json(r.Solution.size()) : Engine::Json(nullptr);
    // Created as an array up front, so a level without a solution still has the key, with an empty
    // list.
    j["solution"] = Engine::Json::array();
    for (const auto& move : r.Solution)
        j["solution"].push_back(
            {{"x", move.From.X}, {"y", move.From.Y}, {"dir", DirectionName(move.Direction)}});
    j["states"] = r.States;
    j["dead_ends"] = r.Complete ? Engine::Json(r.DeadEnds) : Engine::Json(nullptr);
    // Rounded to thousandths: 1.23456 becomes 1.235.
    j["ms"] = std::round(ms * 1000.0) / 1000.0;
    return j;
}

struct Row
{
    std::vector<std::string> Cells;
};

// Columns separated by two spaces; text columns (listed in `left`) aligned left, numbers right.
void PrintTable(const std::vector<Row>& rows, const std::vector<bool>& left, std::ostream& out)
{
    // The flags in left set the number of columns. A row may have fewer cells but not more,
    // because its cell index is used on both width and left.
    std::vector<std::size_t> width(left.size(), 0);
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.Cells.size(); ++c)
            width[c] = std::max(width[c], row.Cells[c].size());
    for (const Row& row : rows)
    {
        std::string line;
        for (std::size_t c = 0; c < row.Cells.size(); ++c)
        {
            const std::string pad(width[c] - row.Cells[c].size(), ' ');
            // In a column 5 wide, "abc" becomes "abc" and two spaces when aligned left, or two
            // spaces and "abc" when aligned right.
            line += (c ? "  " : "") + (left[c] ? row.Cells[c] + pad : pad + row.Cells[c]);
        }
        // Padding in a last column that is aligned left would otherwise leave blanks at the end of
        // the line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
}

} // namespace

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool json = false;
    std::int64_t limit = Solver::DefaultStateLimit;
    std::vector<std::string> files;
    try
    {
        // Options may stand between the files and hold for all of them, since no file is opened
        // until the whole command line has been read.
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            if (args[i] == "--json")
                json = true;
            else if (args[i] == "--limit")
                limit = ParseInteger("--limit", ValueAfter(args, i), 1, kMaxLimit);
            else if (args[i].rfind("--", 0) == 0)
                throw UsageError("unknown option " + args[i]);
            else
                files.push_back(args[i]);
        }
        if (files.empty())
            throw UsageError("no level file given");
    }
    catch (const UsageError& e)
    {
        err << "glidepot-cli solve: " << e.what()
            << "\nusage: glidepot-cli solve FILE... [--json] [--limit N]\n";
        return 2;
    }
    // Each result is printed before the next file is read. If the third file is bad, the command
    // returns 2 with two results already on out.
    for (std::size_t f = 0; f < files.size(); ++f)
    {
        LevelData level;
        try
        {
            level = ReadLevelFile(files[f]);
        }
        catch (const std::exception& e)
        {
            err << "glidepot-cli solve: " << e.what() << "\n";
            return 2;
        }
        // Reading and parsing are done by now, so the time covers the search alone.
        const auto start = std::chrono::steady_clock::now();
        const Solver::SearchResult result = Solver::Search(level, {limit, true});
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        // Without an indent, dump writes a single line, which gives one JSON object a line for
        // several files.
        if (json)
            out << SolveJson(files[f], result, ms).dump() << "\n";
        else
        {
            if (f)
                out << "\n";
            PrintSolveText(files[f], result, ms, limit, out);
        }
    }
    return 0;
}

namespace
{

std::string PercentText(double share)
{
    // Rounds to the nearest whole percent: 0.126 gives "13".
    return std::to_string(static_cast<long>(std::lround(share * 100.0)));
}

// The moves of each level as columns of '#', at most ten rows high, the level numbers underneath.
void PrintCurve(const std::vector<Solver::PackLevel>& levels, std::ostream& out)
{
    // Starting at 1 keeps rows above zero, and so the division below defined, even when no level
    // has a solution.
    std::int32_t most = 1;
    for (const Solver::PackLevel& level : levels)
        most = std::max(most, static_cast<std::int32_t>(level.Result.Solution.size()));
    // Up to 10 moves, a row stands for one move. With a maximum of 25, each of the 10 rows stands
    // for 2.5 moves: a level of 6 moves fills rows 1 to 3, as 6 is above 5 but not above 7.5.
    const std::int32_t rows = std::min(most, 10);
    out << "moves per level\n";
    for (std::int32_t row = rows; row >= 1; --row)
    {
        // A column reaches this row when its level needs more than the row below stands for.
        const double above = (row - 1) * static_cast<double>(most) / rows;
        // Only the top and bottom rows are labelled. With a single row the first case wins and
        // prints the maximum, which is then 1 as well.
        std::string line = row == rows ? std::to_string(most) : row == 1 ? "1" : "";
        // Aligns the label right in three characters. The inner min keeps the unsigned subtraction
        // from wrapping for a longer label.
        line = std::string(3 - std::min<std::size_t>(3, line.size()), ' ') + line + " |";
        for (const Solver::PackLevel& level : levels)
            line += static_cast<double>(level.Result.Solution.size()) > above ? '#' : ' ';
        // Needs no test for an empty line, because the "|" put in above stops the loop.
        while (line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
    // Both start five characters wide, like the label and bar of the rows above, so level i stands
    // at offset i + 4 in each line.
    std::string axis = "    +", ticks = "     ";
    for (std::size_t i = 1; i <= levels.size(); ++i)
    {
        axis += i % 10 == 0 ? '+' : '-';
        // Levels 1, 11, 21 and so on get their number. For 11 the text is 6 long and is filled to
        // offset 15. The size test skips a number that would run into the one before it and keeps
        // the subtraction from wrapping.
        if (i % 10 == 1 && ticks.size() <= i + 4)
            ticks += std::string(i + 4 - ticks.size(), ' ') + std::to_string(i);
    }
    out << axis << "\n" << ticks << "\n";
}

Engine::Json LevelJson(std::int32_t number, const Solver::PackLevel& level, bool ok)
{
    const Solver::SearchResult& r = level.Result;
    const Solver::LevelFigures& f = level.Figures;
    const bool solved = r.Verdict == LevelVerdict::Solvable;
    // Writes null for a figure that is not known. The value is evaluated by the caller in either
    // case, so it must be harmless to read even when known is false.
    const auto orNull = [](bool known, auto v) { return known ? Engine::Json(v) : Engine::Json(nullptr); };
    Engine::Json j;
    j["number"] = number;
    j["name"] = level.Name;
    j["moves"] = orNull(solved, r.Solution.size());
    j["balls"] = r.Balls;
    j["states"] = r.States;
    j["dead_ends"] = orNull(r.Complete, r.DeadEnds);
    // A share of dead states means something only when the states were all seen, hence the same
    // condition as for their count.
    j["dead_share"] = orNull(r.Complete, std::round(f.DeadShare * 1000.0) / 1000.0);
    j["moves_to_dead_end"] = orNull(r.Complete && r.MovesToDeadEnd >= 0, r.MovesToDeadEnd);
    // For this and the next figure, a negative minimum marks that none was found.
    j["min_ball_stops"] = orNull(f.Shortest.MinBallStops >= 0, f.Shortest.MinBallStops);
    j["min_temporary_stops"] = orNull(f.Shortest.MinTemporaryStops >= 0, f.Shortest.MinTemporaryStops);
    j["needs_stoppers"] = f.NeedsStoppers();
    j["floor_used"] = std::round(f.Play.UsedShare() * 1000.0) / 1000.0;
    j["overlap"] = std::round(f.Overlap * 1000.0) / 1000.0;
    // Levels are numbered from 1, so 0 is free to mean that there is no level to name.
    j["overlap_with"] = orNull(f.OverlapWith > 0, f.OverlapWith);
    j["board"] = f.Kind.Name();
    j["solution_shape"] = f.Shape;
    j["difficulty"] = std::round(level.Difficulty * 10.0) / 10.0;
    j["ok"] = ok;
    return j;
}

} // namespace

// Checks the given files, or the shipped levels when no file is named, and reports per level and
// for the set as a whole. All levels are loaded before the analysis starts, so one bad file ends
// the command before any result is printed. Both output forms use the same problem list for the
// exit code.
int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool packRules = false, json = false;
    std::vector<Solver::PackLevel> levels;
    try
    {
        std::vector<std::string> files;
        for (const std::string& a : args)
        {
            if (a == "--pack")
                packRules = true;
            else if (a == "--json")
                json = true;
            else if (a.rfind("--", 0) == 0)
                throw UsageError("unknown option " + a);
            else
                files.push_back(a);
        }
        // The shipped levels are held to the pack rules even without --pack; for named files the
        // flag decides.
        if (files.empty())
        {
            packRules = true;
            const LevelSerializer serializer;
            for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
                levels.emplace_back(resource.Name, serializer.DeserializeLevel(resource));
        }
        else
            for (const std::string& file : files)
                levels.emplace_back(file, ReadLevelFile(file));
    }
    catch (const UsageError& e)
    {
        err << "glidepot-cli validate: " << e.what()
            << "\nusage: glidepot-cli validate [--pack] [--json] [FILE...]\n";
        return 2;
    }
    catch (const std::exception& e)
    {
        err << "glidepot-cli validate: " << e.what() << "\n";
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    // Fills in the results and figures inside levels, which CheckPack and the output below read,
    // so it has to come first. hardware_concurrency may return 0 when the number of threads is not
    // known, and max turns that into 1.
    Solver::AnalyzePack(levels, Solver::DefaultStateLimit, std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<Solver::PackProblem> problems = Solver::CheckPack(levels, packRules);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    // Compares 1-based level numbers. A problem of the whole pack has no positive number, so it
    // marks no single level as failed but still counts for the exit code.
    const auto levelOk = [&](std::int32_t number)
    {
        return std::none_of(problems.begin(), problems.end(),
                            [&](const Solver::PackProblem& p) { return p.Number == number; });
    };

    if (json)
    {
        Engine::Json j;
        j["levels"] = Engine::Json::array();
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            const auto number = static_cast<std::int32_t>(i + 1);
            j["levels"].push_back(LevelJson(number, levels[i], levelOk(number)));
        }
        j["problems"] = Engine::Json::array();
        for (const Solver::PackProblem& p : problems)
            j["problems"].push_back({{"level", p.Number}, {"rule", p.Rule}, {"text", p.Text}});
        j["ms"] = std::round(ms);
        out << j.dump() << "\n";
        return problems.empty() ? 0 : 1;
    }

    // The heading and the rows below must keep the same cells in the same order, as must the
    // alignment flags passed to PrintTable.
    std::vector<Row> rows{{{"#", "name", "moves", "balls", "states", "dead", "dead%", "to dead", "stops%",
                            "temp", "used%", "overlap%", "board", "difficulty", "check"}}};
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const Solver::PackLevel& level = levels[i];
        const Solver::SearchResult& r = level.Result;
        const Solver::LevelFigures& f = level.Figures;
        const auto number = static_cast<std::int32_t>(i + 1);
        // An unsolved level shows its verdict word in place of the moves.
        const bool solved = r.Verdict == LevelVerdict::Solvable;
        // Guards the division for the share of stops: 3 stops in 12 moves print as 25, while 0
        // moves or fewer print "-". In the cells below, "?" stands for a figure that an incomplete
        // search cannot give. An overlap of 0.4 with level 7 reads "40 #7".
        const std::int32_t moves = f.Shortest.Moves;
        rows.push_back(
            {{std::to_string(number), level.Name,
              solved ? std::to_string(r.Solution.size()) : std::string(VerdictWord(r.Verdict)),
              std::to_string(r.Balls), std::to_string(r.States),
              r.Complete ? std::to_string(r.DeadEnds) : std::string("?"),
              r.Complete ? PercentText(f.DeadShare) : std::string("?"),
              r.Complete && r.MovesToDeadEnd >= 0 ? std::to_string(r.MovesToDeadEnd) : std::string("-"),
              moves > 0 ? PercentText(double(f.Shortest.MinBallStops) / moves) : std::string("-"),
              moves > 0 ? std::to_string(f.Shortest.MinTemporaryStops) : std::string("-"),
              PercentText(f.Play.UsedShare()),
              f.OverlapWith > 0 ? PercentText(f.Overlap) + " #" + std::to_string(f.OverlapWith)
                                : std::string("-"),
              f.Kind.Name(), Fixed(level.Difficulty, 1), levelOk(number) ? "ok" : "FAIL"}});
    }
    // One flag for each of the 15 heading cells; name, board and check are text and go to the
    // left.
    PrintTable(rows,
               {false, true, false, false, false, false, false, false, false, false, false, false, true,
                false, true},
               out);
    if (levels.size() > 1)
        PrintCurve(levels, out);
    for (const Solver::PackProblem& p : problems)
    {
        // Level number 1 is levels[0]. Zero or less has no entry to look up and is reported for
        // the pack.
        if (p.Number > 0)
            out << "level " << p.Number << " (" << levels[static_cast<std::size_t>(p.Number - 1)].Name << ") "
                << p.Text << " [" << p.Rule << "]\n";
        else
            out << "the pack " << p.Text << " [" << p.Rule << "]\n";
    }
    out << levels.size() << " levels, " << problems.size()
        << (problems.size() == 1 ? " problem" : " problems") << ", " << Fixed(ms, 0) << " ms\n";
    return problems.empty() ? 0 : 1;
}

// Reads the options, lets the generator run with two callbacks, one for each kept level and one
// for progress, and judges the outcome afterwards. The callbacks share the local counters and
// flags by reference, so the final messages and the exit code come from what they left behind.
int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Solver::GeneratorOptions options;
    std::string outDir;
    std::int64_t timeoutSeconds = 60;
    // Both flags must be given; these record that, whatever values the options start with.
    bool haveSize = false, haveBalls = false;
    // Collects the flags that shape the levels and is printed with each one, so a kept level can
    // be traced back to the command that made it.
    std::string recipe = "generate";
    try
    {
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& a = args[i];
            if (a == "--size")
            {
                const Frontend::Size size = Frontend::ParseSize(a, ValueAfter(args, i), 2, 20);
                options.Width = size.Width;
                options.Height = size.Height;
                haveSize = true;
            }
            else if (a == "--balls")
            {
                options.Balls = static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 12));
                haveBalls = true;
            }
            else if (a == "--colours")
                options.Colours = static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 12));
            else if (a == "--min-moves")
                options.MinMoves = static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 1000));
            else if (a == "--max-moves")
                options.MaxMoves = static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 1000));
            else if (a == "--seed")
                options.Seed = static_cast<std::uint64_t>(ParseInteger(a, ValueAfter(args, i), 0, INT64_MAX));
            else if (a == "--count")
                options.Count = static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 10000));
            else if (a == "--candidates")
                options.Candidates =
                    static_cast<std::int32_t>(ParseInteger(a, ValueAfter(args, i), 1, 10000));
            else if (a == "--timeout")
                timeoutSeconds = ParseInteger(a, ValueAfter(args, i), 1, 86400);
            else if (a == "--shape")
                options.Shape = Choice(a, ValueAfter(args, i), Solver::MotifNamed,
                                       "open, ring, corridor, cross, symmetric or bridge");
            else if (a == "--technique")
                options.Needs = Choice(a, ValueAfter(args, i), Solver::TechniqueNamed,
                                       "walls, parked, temporary, chain or any");
            else if (a == "--out")
            {
                outDir = ValueAfter(args, i);
                continue; // where the levels go is no part of the recipe
            }
            else if (a == "--no-dead-ends")
                options.NoDeadEnds = true;
            else if (a == "--dead-ends")
                options.NeedsDeadEnd = true;
            else if (a == "--no-trim")
                options.Trim = false;
            else if (a == "--balls-needed")
                options.BallsNeeded = true;
            else if (a == "--colour-needed")
                options.SharedColourNeeded = true;
            else
                throw UsageError("unknown argument " + a);
            // The timeout is left out because it limits the run and does not describe a level. By
            // now i stands on the flag's value, so args[i] is that value. A flag without a value
            // has not moved i and must be in this list, or it would appear twice, as in "--no-trim
            // --no-trim".
            if (a != "--timeout")
                recipe += " " + a +
                          (a == "--no-dead-ends" || a == "--dead-ends" || a == "--no-trim" ||
                                   a == "--balls-needed" || a == "--colour-needed"
                               ? ""
                               : " " + args[i]);
        }
        if (!haveSize || !haveBalls)
            throw UsageError("--size and --balls are needed");
        // Judges the options in combination, so it has to wait until they are all read. An empty
        // text means that nothing stands in the way.
        const std::string impossible = Solver::ImpossibleOptions(options);
        if (!impossible.empty())
            throw UsageError(impossible);
    }
    catch (const UsageError& e)
    {
        err << "glidepot-cli generate: " << e.what()
            << "\nusage: glidepot-cli generate --size WxH --balls N [--colours K] [--min-moves M] "
               "[--max-moves M] "
               "[--shape open|ring|corridor|cross|symmetric|bridge] [--technique "
               "walls|parked|temporary|chain] "
               "[--candidates N] [--seed S] [--count C] [--out DIR] [--no-dead-ends] [--dead-ends] "
               "[--no-trim] "
               "[--balls-needed] [--colour-needed] [--timeout SECONDS]\n";
        return 2;
    }
    // Done before the search, so an unusable path is reported at once and not after a long run. A
    // folder that already exists is no error.
    if (!outDir.empty())
    {
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        if (ec)
        {
            err << "glidepot-cli generate: " << outDir << ": " << ec.message() << "\n";
            return 2;
        }
    }

    // Names carry size, balls and seed, then a running number: a 6x5 board with 3 balls and seed
    // 42 gives "6x5-3-s42-1" first. The same options lead to the same names again.
    const std::string stem = std::to_string(options.Width) + "x" + std::to_string(options.Height) + "-" +
                             std::to_string(options.Balls) + "-s" + std::to_string(options.Seed) + "-";
    std::int32_t kept = 0;
    std::string failure;
    bool timedOut = false;
    const auto start = std::chrono::steady_clock::now();
    auto lastReport = start;
    // Called with each level the generator keeps. The number it counts up here goes into the name
    // and the recipe, and is compared with the wanted count at the end.
    const auto onLevel = [&](const Solver::GeneratedLevel& g)
    {
        const std::string name = stem + std::to_string(++kept);
        out << name << "  moves " << g.Result.Solution.size() << "  balls " << g.Result.Balls << "  states "
            << g.Result.States << "  dead ends " << g.Result.DeadEnds << "  difficulty "
            << Fixed(Solver::Difficulty(g.Result), 1) << "  attempt " << g.Attempt << "  recipe: " << recipe
            << " #" << kept << "\n";
        const std::string text = LevelSerializer::ToText(g.Level);
        // Without a folder the level's text follows its summary line on out, and nothing is
        // written to disk.
        if (outDir.empty())
        {
            out << text << "\n";
            return;
        }
        try
        {
            Engine::Files::WriteTextAtomic(std::filesystem::path(outDir) / (name + ".txt"), text);
        }
        catch (const std::exception& e)
        {
            // Only the first write error is remembered. It is caught here so that it does not pass
            // through the generator, which goes on with the remaining levels; the message and the
            // code 2 follow after the run.
            if (failure.empty())
                failure = e.what();
        }
    };
    // Shared by the regular reports and the timeout message, so both describe progress in the same
    // words.
    const auto progressLine = [&](const Solver::GeneratorProgress& p)
    {
        return std::to_string(p.Attempts) + " attempts, " + std::to_string(p.Kept) + " of " +
               std::to_string(options.Count) + " levels kept, " + std::to_string(p.Qualified) + " of " +
               std::to_string(options.Candidates) + " candidates for the next";
    };
    Solver::GeneratorProgress last;
    const auto onProgress = [&](const Solver::GeneratorProgress& p)
    {
        // Stored before the time is checked, so the timeout message shows the state at which the
        // run stopped.
        last = p;
        const auto now = std::chrono::steady_clock::now();
        // The time is looked at only when the generator calls back, so a run can last somewhat
        // longer than the limit. Returning false asks it to stop.
        if (now - start >= std::chrono::seconds(timeoutSeconds))
        {
            timedOut = true;
            return false;
        }
        // At most one report a second, and none in the first second since lastReport begins at
        // start. Reports go to err, which keeps out for levels and their summaries.
        if (now - lastReport >= std::chrono::seconds(1))
        {
            lastReport = now;
            err << "generate: " << progressLine(p) << ", " << Fixed(Milliseconds(now - start) / 1000.0, 0)
                << " s\n";
        }
        return true;
    };
    const std::int64_t attempts = Solver::Generate(options, onLevel, onProgress);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    if (timedOut)
        err << "glidepot-cli generate: stopped after the timeout of " << timeoutSeconds
            << " s: " << progressLine(last) << "\n";
    out << kept << " of " << options.Count << " levels in " << attempts << " attempts, " << Fixed(ms, 0)
        << " ms\n";
    // Tested before the count, because a level whose file could not be written has still been
    // counted in kept; the failed write therefore decides the code.
    if (!failure.empty())
    {
        err << "glidepot-cli generate: " << failure << "\n";
        return 2;
    }
    // Fewer levels than asked for, as after a timeout, give 1 even though those already printed or
    // saved remain.
    return kept == options.Count ? 0 : 1;
}

} // namespace Cli
