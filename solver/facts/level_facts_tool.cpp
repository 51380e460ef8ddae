// Computes the table of what is known of the shipped levels before play (solver/level_facts.h) and
// writes it as a C++ source: for every level of the pack compiled in, its name, the hash of its text, its
// fewest moves, its positions and its dead ends. The build runs it whenever the pack or the solver
// changes; a level it cannot analyse completely fails the build.
//
//   glidepot_level_facts_tool OUT.cpp
#include "engine/storage/text_resource.h"
#include "game/creator/level_serializer.h"
#include "game/gameplay/played_level.h"
#include "game/settings/shipped_level_resources.h"
#include "solver/level_facts.h"
#include "solver/search.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
namespace Solver = Ostrin::Glidepot::Solver;

std::string Escaped(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const char c : bytes)
    {
        const auto b = static_cast<unsigned char>(c);
        text += "\\x";
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: glidepot_level_facts_tool OUT.cpp\n";
        return 2;
    }
    std::ostringstream body;
    const Ostrin::Glidepot::Creator::LevelSerializer serializer;
    for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        Ostrin::Glidepot::Data::LevelData level;
        try
        {
            level = serializer.DeserializeLevel(resource);
        }
        catch (const std::exception& e)
        {
            std::cerr << "level facts: " << resource.Name << ": " << e.what() << "\n";
            return 1;
        }
        Solver::SearchOptions options;
        options.KeepDeadEnds = true;
        const Solver::SearchResult result = Solver::Search(level, options);
        if (!result.Complete)
        {
            std::cerr << "level facts: " << resource.Name << ": the whole reachable graph does not fit under "
                      << options.StateLimit << " positions" << (result.Problem.empty() ? "" : " (")
                      << result.Problem << (result.Problem.empty() ? "" : ")") << "\n";
            return 1;
        }
        const std::int32_t moves = result.Verdict == Ostrin::Glidepot::Gameplay::LevelVerdict::Solvable
                                       ? static_cast<std::int32_t>(result.Solution.size())
                                       : -1;
        const std::string keys = Solver::EncodeKeys(result.DeadEndKeys);
        body << "    {\"" << resource.Name << "\", 0x" << std::hex
             << Ostrin::Glidepot::Gameplay::LevelContentHash(resource.Text) << "ULL, " << std::dec << moves
             << ", " << result.States << ", " << result.DeadEnds << ", {\"" << Escaped(keys) << "\", "
             << keys.size() << "}},\n";
    }
    const std::string tmp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << "// Generated from the level pack by solver/facts/level_facts_tool.cpp; do not edit.\n"
               "#include \"solver/level_facts.h\"\n\n"
               "namespace Ostrin::Glidepot::Solver\n{\n\nnamespace\n{\n"
               "const LevelFacts Table[] = {\n"
            << body.str()
            << "};\n} // namespace\n\nstd::span<const LevelFacts> ShippedLevelFacts()\n{\n    return "
               "Table;\n}\n\n"
               "} // namespace Ostrin::Glidepot::Solver\n";
        if (!out)
        {
            std::cerr << "level facts: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[1]) != 0)
    {
        std::cerr << "level facts: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
