// The level designer's commands of glidepot-cli:
//   solve FILE... [--json] [--limit N]   per file: verdict, optimal moves, one solution (X Y Direction a
//                                        line, the ball's cell before the swipe), states, dead ends, time
//   validate [--pack] [--json] [FILE...]
//                                        solves and measures a pack (default: the shipped one, in playing
//                                        order), prints a table of figures and the curve of moves (or one
//                                        JSON object) and exits 1 when a level or the pack breaks a rule,
//                                        naming the level and the rule (solver/pack_rules.h); the pack-wide
//                                        rules apply to the shipped pack, and to files with --pack
//   generate --size WxH --balls N [--colours K] [--min-moves M] [--max-moves M] [--shape S]
//            [--technique T] [--candidates N] [--seed S] [--count C] [--out DIR] [--no-dead-ends]
//            [--dead-ends] [--no-trim] [--balls-needed] [--colour-needed] [--timeout SECONDS]
//                                        designed levels from a seed (solver/generator.h); each is printed
//                                        with its figures and recipe and written to DIR (or its text
//                                        printed); options that cannot work are refused at once; progress
//                                        on err every second; stops after the timeout (default 60 s),
//                                        saying how far it got, and exits 1 when fewer than C were kept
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
