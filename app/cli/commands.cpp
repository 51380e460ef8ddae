#include "app/cli/commands.h"

#include <ostream>

namespace Cli
{

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    (void)out;
    if (args.empty())
    {
        err << "usage: glidepot-cli <command> [arguments]\n";
        return 2;
    }
    err << "glidepot-cli: unknown command '" << args[0] << "'\n";
    return 2;
}

} // namespace Cli
