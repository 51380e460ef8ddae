// The level commands of glidepot-cli:
//   level FILE   the level's canonical text on the first line, then a picture of the board
//   levels       the shipped pack as a table: number, name, size, balls, targets
// Bad input (a usage error, a missing or unreadable file, a text that is not a level) is reported on err
// with the file's name and the reason, and the command returns 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int LevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
