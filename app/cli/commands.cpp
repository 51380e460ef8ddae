/*
 * Looks up the first command-line word in a table of handlers and passes on the remaining words
 * with both streams, so a handler does not see its own name. What the handler returns becomes the
 * exit code. The usage text is built from the same table, so a new entry there is listed without
 * further work.
 */
#include "app/cli/commands.h"

#include "app/cli/level_commands.h"
#include "app/cli/link_command.h"
#include "app/cli/nickname_command.h"
#include "app/cli/simulate.h"
#include "app/cli/solver_commands.h"

#include <functional>
#include <map>
#include <ostream>

namespace Cli
{

namespace
{
using Command = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

// Built on the first call and then kept. The map sorts its keys, which puts the usage list in
// alphabetical order.
const std::map<std::string, Command>& Commands()
{
    static const std::map<std::string, Command> commands{
        {"generate", GenerateCommand}, {"level", LevelCommand},       {"levels", LevelsCommand},
        {"link", LinkCommand},         {"nickname", NicknameCommand}, {"simulate", Simulate},
        {"solve", SolveCommand},       {"validate", ValidateCommand},
    };
    return commands;
}

void PrintUsage(std::ostream& err)
{
    err << "usage: glidepot-cli <command> [arguments]\ncommands:";
    for (const auto& [name, command] : Commands())
        err << " " << name;
    err << "\n";
}
} // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
    {
        PrintUsage(err);
        return 2;
    }
    const auto it = Commands().find(args[0]);
    if (it == Commands().end())
    {
        err << "glidepot-cli: unknown command '" << args[0] << "'\n";
        PrintUsage(err);
        return 2;
    }
    return it->second(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

} // namespace Cli
