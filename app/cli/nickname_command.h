// glidepot-cli nickname [--count N] [--seed S]: prints nicknames, one a line. With a seed the run is
// repeatable: the shared generator starts from S and the time of day is held at midnight.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int NicknameCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
