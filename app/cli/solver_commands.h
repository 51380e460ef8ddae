// The level designer's commands of glidepot-cli:
//   solve FILE... [--json] [--limit N]   per file: verdict, optimal moves, one solution (X Y Direction a
//                                        line, the ball's cell before the swipe), states, dead ends, time
//   validate [--pack] [FILE...]          solves a pack (default: the shipped one, in playing order), prints
//                                        a table and exits 1 when a level or the pack breaks a rule
//                                        (solver/pack_rules.h); the pack-wide rules apply to the shipped
//                                        pack, and to files with --pack
//   generate --size WxH --balls N [--colours K] [--min-moves M] [--seed S] [--count C] [--out DIR]
//            [--max-moves M] [--no-dead-ends]
//                                        seeded candidate levels; each is printed with its figures and
//                                        written to DIR (or its text printed when there is no --out)
// Usage errors and unreadable level files are reported on err and return 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
