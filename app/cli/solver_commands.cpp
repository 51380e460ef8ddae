/*
 * Implements three command-line tools around the level solver: one searches given levels and
 * reports the solution, one checks a set of levels as a table, and one generates new levels from
 * size and ball constraints. Each parses its arguments first and answers a bad one with its usage
 * line and exit code 2. It then hands the work to the solver, times it with a steady clock and
 * formats the result. Results go to the output stream and errors to the error stream. Code 1 is
 * kept for work that ran but fell short: problems found, or fewer levels than asked for.
 */
#include "app/cli/solver_commands.h"

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/difficulty.h"
#include "solver/generator.h"
#include "solver/pack_rules.h"
#include "solver/search.h"

#include <algorithm>
#include <charconv>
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
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Gameplay::LevelVerdict;

// Thrown while parsing arguments; the handler that catches it adds the command's usage line to the
// message.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A whole number in [least, most], or a usage error naming the flag.
std::int64_t WholeNumber(const std::string& flag, const std::string& text, std::int64_t least,
                         std::int64_t most)
{
    // from_chars skips no spaces and takes no plus sign, and the pointer check demands that the
    // whole text is used, so "", "12x" and "1.5" are all refused. A number too large for 64 bits
    // sets ec.
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < least || v > most)
        throw UsageError(flag + ": '" + text + "' is not a whole number from " + std::to_string(least) +
                         " to " + std::to_string(most));
    return v;
}

// The value after a flag.
const std::string& ValueOf(const std::vector<std::string>& args, std::size_t& i)
{
    // Advances the caller's index onto the value, so the caller's loop continues behind it. For
    // "--limit 500" with i at 0, i becomes 1 and "500" is returned.
    if (i + 1 >= args.size())
        throw UsageError(args[i] + " needs a value");
    return args[++i];
}

// Reads and parses one level and throws on failure. Callers turn the exception into a message and
// exit code 2.
LevelData ReadLevelFile(const std::string& file)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(file + ": is a folder, not a level file");
    return LevelSerializer::ParseLevel(Engine::Files::ReadText(file), file);
}

// Keeps the fraction: 1500 microseconds give 1.5.
double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A set number of decimals, rounded: 12.64 gives "12.6" with one decimal and "13" with none.
std::string Fixed(double v, int decimals)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

// The default branch takes Unknown, and also gives a printable word for a verdict added later.
const char* VerdictWord(LevelVerdict verdict)
{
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

// Largest --limit. It does not fit a signed 32-bit integer, which is why limits are carried as
// std::int64_t.
constexpr std::int64_t kMaxLimit = 4'000'000'000LL;

// Writes the report for people; SolveJson gives the same search for programs. The limit is passed
// in only to be named when it cut the search short.
void PrintSolveText(const std::string& file, const Solver::SearchResult& r, double ms, std::int64_t limit,
                    std::ostream& out)
{
    out << file << "\n";
    out << "solvable: " << VerdictWord(r.Verdict);
    // A stated problem takes precedence, so the state limit is blamed only for an unknown verdict
    // that has no other reason.
    if (!r.Problem.empty())
        out << " (" << r.Problem << ")";
    else if (r.Verdict == LevelVerdict::Unknown)
        out << " (state limit " << limit << " reached)";
    out << "\n";
    // The move count and the moves, one a line as cell and direction, appear only for a solvable
    // level.
    if (r.Verdict == LevelVerdict::Solvable)
    {
        out << "moves: " << r.Solution.size() << "\n";
        for (const auto& move : r.Solution)
            out << move.From.X << " " << move.From.Y << " " << DirectionName(move.Direction) << "\n";
    }
    out << "states: " << r.States << "\n";
    // A search that did not finish may have missed dead ends, so its count is reported as unknown
    // and not as a low number.
    out << "dead ends: " << (r.Complete ? std::to_string(r.DeadEnds) : std::string("unknown")) << "\n";
    // A negative MovesToDeadEnd means there is no such way to report, while 0 is a real answer and
    // is printed.
    if (r.Complete && r.MovesToDeadEnd >= 0)
        out << "shortest way into a dead end: " << r.MovesToDeadEnd << " moves\n";
    out << "time: " << Fixed(ms, 1) << " ms\n";
}

// Unknown facts become null so that a reader can tell them from false or 0. The keys are the same
// whatever the verdict.
Engine::Json SolveJson(const std::string& file, const Solver::SearchResult& r, double ms)
{
    Engine::Json j;
    j["file"] = file;
    // Three outcomes: true, false, or null when the search could not decide.
    j["solvable"] = r.Verdict == LevelVerdict::Unknown ? Engine::Json(nullptr)
                                                       : Engine::Json(r.Verdict == LevelVerdict::Solvable);
    const bool solved = r.Verdict == LevelVerdict::Solvable;
    j["moves"] = solved ? Engine::Json(r.Solution.size()) : Engine::Json(nullptr);
    // Set to an array first, so that a level without a solution has [] here and not null.
    j["solution"] = Engine::Json::array();
    for (const auto& move : r.Solution)
        j["solution"].push_back(
            {{"x", move.From.X}, {"y", move.From.Y}, {"dir", DirectionName(move.Direction)}});
    j["states"] = r.States;
    j["dead_ends"] = r.Complete ? Engine::Json(r.DeadEnds) : Engine::Json(nullptr);
    // Rounded to three decimals: 12.34567 becomes 12346 after scaling and rounding, then 12.346.
    j["ms"] = std::round(ms * 1000.0) / 1000.0;
    return j;
}

// One line of the table, the header included, with one cell for each column.
struct Row
{
    std::vector<std::string> Cells;
};

// Columns separated by two spaces; text columns (listed in `left`) aligned left, numbers right.
void PrintTable(const std::vector<Row>& rows, const std::vector<bool>& left, std::ostream& out)
{
    // The first pass finds the widest cell of each column, the second prints. A row must not have
    // more cells than `left` has entries, since both vectors are indexed by the cell's column.
    std::vector<std::size_t> width(left.size(), 0);
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.Cells.size(); ++c)
            width[c] = std::max(width[c], row.Cells[c].size());
    for (const Row& row : rows)
    {
        std::string line;
        for (std::size_t c = 0; c < row.Cells.size(); ++c)
        {
            // In a column four wide, "ab" becomes "ab  " when aligned left and "  ab" when aligned
            // right.
            const std::string pad(width[c] - row.Cells[c].size(), ' ');
            line += (c ? "  " : "") + (left[c] ? row.Cells[c] + pad : pad + row.Cells[c]);
        }
        // Padding in a left-aligned last column would leave spaces at the line's end: "ok" under
        // the header "check" gets three, which are cut here.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
}

} // namespace

// Returns 0 once each file has been searched, whatever the verdicts, and 2 for bad arguments or a
// file that cannot be read.
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool json = false;
    std::int64_t limit = Solver::DefaultStateLimit;
    std::vector<std::string> files;
    try
    {
        // Options and files may be mixed in any order, and the options hold for all files,
        // including those named before them.
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            if (args[i] == "--json")
                json = true;
            else if (args[i] == "--limit")
                limit = WholeNumber("--limit", ValueOf(args, i), 1, kMaxLimit);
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
    // Files are read and solved one by one, so when a later file is bad the reports of the earlier
    // ones are already written.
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
        // Started after the file is read, so the time reported is that of the search alone.
        const auto start = std::chrono::steady_clock::now();
        const Solver::SearchResult result = Solver::Search(level, {limit, true});
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        if (json)
            out << SolveJson(files[f], result, ms).dump() << "\n";
        else
        {
            // A blank line separates the text reports but does not lead the first. JSON output
            // stays one object a line.
            if (f)
                out << "\n";
            PrintSolveText(files[f], result, ms, limit, out);
        }
    }
    return 0;
}

// Returns 0 when no problem was found, 1 when there are some and 2 when the arguments or a level
// cannot be read. Unlike the solve command it loads all levels before analysing any, so a bad file
// produces no table.
int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool packRules = false;
    std::vector<Solver::PackLevel> levels;
    try
    {
        std::vector<std::string> files;
        for (const std::string& a : args)
        {
            if (a == "--pack")
                packRules = true;
            else if (a.rfind("--", 0) == 0)
                throw UsageError("unknown option " + a);
            else
                files.push_back(a);
        }
        // With no file named, the shipped levels are checked, and the pack rules apply even
        // without --pack. For named files those rules are applied only on request.
        if (files.empty())
        {
            packRules = true;
            const LevelSerializer serializer;
            for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
                levels.push_back({resource.Name, serializer.DeserializeLevel(resource), {}, 0.0});
        }
        else
            for (const std::string& file : files)
                levels.push_back({file, ReadLevelFile(file), {}, 0.0});
    }
    catch (const UsageError& e)
    {
        err << "glidepot-cli validate: " << e.what() << "\nusage: glidepot-cli validate [--pack] [FILE...]\n";
        return 2;
    }
    catch (const std::exception& e)
    {
        err << "glidepot-cli validate: " << e.what() << "\n";
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    // Fills in the Result and Difficulty left empty above, so it must run before CheckPack and the
    // table. hardware_concurrency may return 0 when the count is not known, hence the minimum of
    // 1.
    Solver::AnalyzePack(levels, Solver::DefaultStateLimit, std::max(1u, std::thread::hardware_concurrency()));
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    const std::vector<Solver::PackProblem> problems = Solver::CheckPack(levels, packRules);

    // The header is an ordinary row, so it takes part in the column widths. Its eight cells match
    // the eight alignment flags given to PrintTable.
    std::vector<Row> rows{{{"#", "name", "moves", "balls", "states", "dead ends", "difficulty", "check"}}};
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const Solver::PackLevel& level = levels[i];
        const Solver::SearchResult& r = level.Result;
        // Level numbers count from 1, as the Number of a PackProblem does, so the level at index 0
        // is matched by problems with Number 1.
        const auto number = static_cast<std::int32_t>(i + 1);
        // A problem of the pack as a whole has no positive number, so it marks no row as FAIL but
        // still counts in the summary and the exit code.
        const bool ok = std::none_of(problems.begin(), problems.end(),
                                     [&](const Solver::PackProblem& p) { return p.Number == number; });
        rows.push_back({{std::to_string(number), level.Name,
                         r.Verdict == LevelVerdict::Solvable ? std::to_string(r.Solution.size())
                                                             : std::string(VerdictWord(r.Verdict)),
                         std::to_string(r.Balls), std::to_string(r.States),
                         r.Complete ? std::to_string(r.DeadEnds) : std::string("?"),
                         Fixed(level.Difficulty, 1), ok ? "ok" : "FAIL"}});
    }
    PrintTable(rows, {false, true, false, false, false, false, false, true}, out);
    for (const Solver::PackProblem& p : problems)
    {
        // Subtracting 1 turns the level number back into an index; numbers of 0 or less belong to
        // the pack and must not be used as one.
        if (p.Number > 0)
            out << "level " << p.Number << " (" << levels[static_cast<std::size_t>(p.Number - 1)].Name << ") "
                << p.Text << "\n";
        else
            out << "the pack " << p.Text << "\n";
    }
    out << levels.size() << " levels, " << problems.size()
        << (problems.size() == 1 ? " problem" : " problems") << ", " << Fixed(ms, 0) << " ms\n";
    return problems.empty() ? 0 : 1;
}

// Returns 0 when the requested count was reached, 1 when fewer levels were found and 2 for bad
// arguments or a failed write.
int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Solver::GeneratorOptions options;
    std::string outDir;
    bool haveSize = false, haveBalls = false;
    try
    {
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& a = args[i];
            if (a == "--size")
            {
                const std::string& v = ValueOf(args, i);
                // Splits at the first 'x': "6x8" gives 6 and 8. For "6x8x2" the second part is
                // "8x2", which WholeNumber refuses.
                const auto x = v.find('x');
                if (x == std::string::npos)
                    throw UsageError("--size: '" + v + "' is not WxH");
                options.Width = static_cast<std::int32_t>(WholeNumber("--size", v.substr(0, x), 2, 20));
                options.Height = static_cast<std::int32_t>(WholeNumber("--size", v.substr(x + 1), 2, 20));
                haveSize = true;
            }
            else if (a == "--balls")
            {
                options.Balls = static_cast<std::int32_t>(WholeNumber(a, ValueOf(args, i), 1, 12));
                haveBalls = true;
            }
            else if (a == "--colours")
                options.Colours = static_cast<std::int32_t>(WholeNumber(a, ValueOf(args, i), 1, 12));
            else if (a == "--min-moves")
                options.MinMoves = static_cast<std::int32_t>(WholeNumber(a, ValueOf(args, i), 1, 1000));
            else if (a == "--max-moves")
                options.MaxMoves = static_cast<std::int32_t>(WholeNumber(a, ValueOf(args, i), 1, 1000));
            else if (a == "--seed")
                options.Seed = static_cast<std::uint64_t>(WholeNumber(a, ValueOf(args, i), 0, INT64_MAX));
            else if (a == "--count")
                options.Count = static_cast<std::int32_t>(WholeNumber(a, ValueOf(args, i), 1, 10000));
            else if (a == "--out")
                outDir = ValueOf(args, i);
            else if (a == "--no-dead-ends")
                options.NoDeadEnds = true;
            else
                throw UsageError("unknown argument " + a);
        }
        // These checks compare several options, so they wait until the loop has seen all of them
        // and the order on the command line does not matter.
        if (!haveSize || !haveBalls)
            throw UsageError("--size and --balls are needed");
        if (options.Colours > options.Balls)
            throw UsageError("--colours: more colours than balls");
        // At least two cells must stay without a ball. A 2x2 board has four cells, so 2 balls pass
        // (4 > 4 is false) and 3 are refused (5 > 4).
        if (options.Balls + 2 > options.Width * options.Height)
            throw UsageError("--balls: too many balls for a " + std::to_string(options.Width) + "x" +
                             std::to_string(options.Height) + " board");
    }
    catch (const UsageError& e)
    {
        err << "glidepot-cli generate: " << e.what()
            << "\nusage: glidepot-cli generate --size WxH --balls N [--colours K] [--min-moves M] [--seed S] "
               "[--count C] [--out DIR] [--max-moves M] [--no-dead-ends]\n";
        return 2;
    }
    // Done before generating, so a folder that cannot be created is reported before any search
    // time is spent. A folder that already exists is no error.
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

    // Size, balls and seed form the name: a 6x8 board with 4 balls and seed 7 gives "6x8-4-s7-",
    // and the first level is "6x8-4-s7-1".
    const std::string stem = std::to_string(options.Width) + "x" + std::to_string(options.Height) + "-" +
                             std::to_string(options.Balls) + "-s" + std::to_string(options.Seed) + "-";
    // Raised by the callback for each level it receives; it numbers the names and decides the exit
    // code at the end.
    std::int32_t kept = 0;
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    // The solver calls back with each level it accepts and returns how many attempts it made. The
    // callback captures by reference, so it works on the counters and streams of this function.
    const std::int64_t attempts = Solver::Generate(
        options,
        [&](const Solver::GeneratedLevel& g)
        {
            const std::string name = stem + std::to_string(++kept);
            out << name << "  moves " << g.Result.Solution.size() << "  balls " << g.Result.Balls
                << "  states " << g.Result.States << "  dead ends " << g.Result.DeadEnds << "  difficulty "
                << Fixed(Solver::Difficulty(g.Result), 1) << "  attempt " << g.Attempt << "\n";
            const std::string text = LevelSerializer::ToText(g.Level);
            // Without a folder the level text follows its summary line on the output; with one
            // only the summary is printed and the text goes to a file.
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
                // The exception is held here instead of passing through the generator, so later
                // levels are still produced. The first message is kept and reported after the
                // summary.
                if (failure.empty())
                    failure = e.what();
            }
        });
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    out << kept << " of " << options.Count << " levels in " << attempts << " attempts, " << Fixed(ms, 0)
        << " ms\n";
    // A failed write outranks the count, so the code is 2 even if enough levels were found.
    if (!failure.empty())
    {
        err << "glidepot-cli generate: " << failure << "\n";
        return 2;
    }
    return kept == options.Count ? 0 : 1;
}

} // namespace Cli
