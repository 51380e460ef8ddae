// The commands of glidepot-cli. Each takes its arguments (after the command name) and the streams it
// writes to, and returns the process exit code: 0 success, 2 bad input.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
