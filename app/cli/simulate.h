// glidepot-cli simulate: runs the game headless from a script and prints a trace, one JSON object a line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
