// glidepot-cli link: a level file as the fragment of a web address, and back.
//   link FILE                                   prints "level=<link text>" (the part after '#')
//   link --decode TEXT --out FILE [--overwrite]  writes the level's canonical text to FILE
// TEXT may be the link text, the fragment or the whole address. An existing FILE is replaced only with
// --overwrite. Bad input is reported on err with the reason, and the command returns 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Cli
{

int LinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace Cli
