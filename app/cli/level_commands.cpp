/*
 * Prints one level file as text and picture, or the shipped levels as a table. Both commands parse
 * before they write to out: a level that does not parse leaves a message on err and returns 2 with
 * out still empty. The table is gathered as rows of strings first, because the column widths are
 * known only once the last level is read.
 */
#include "app/cli/level_commands.h"

#include "app/cli/level_picture.h"
#include "engine/storage/files.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_serializer.h"
#include "game/settings/shipped_level_resources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>

namespace Cli
{

namespace
{
using Ostrin::Glidepot::Creator::LevelLimits;
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::LevelData;

struct Row
{
    std::string Number, Name, Size, Balls, Targets;
};

void PrintTable(const std::vector<Row>& rows, std::ostream& out)
{
    // Widths are counted in bytes, which equals columns for plain ASCII text.
    std::size_t w[5] = {};
    for (const Row& row : rows)
    {
        const std::string* cells[] = {&row.Number, &row.Name, &row.Size, &row.Balls, &row.Targets};
        for (int i = 0; i < 5; ++i)
            w[i] = std::max(w[i], cells[i]->size());
    }
    // The name is text and is aligned left; the other columns are numbers and are aligned right.
    for (const Row& row : rows)
    {
        // Each width is the maximum over these same rows, so the unsigned subtractions cannot
        // wrap. With "12" as the longest number, "7" gets one space in front.
        std::string line = std::string(w[0] - row.Number.size(), ' ') + row.Number + "  " + row.Name +
                           std::string(w[1] - row.Name.size(), ' ') + "  " +
                           std::string(w[2] - row.Size.size(), ' ') + row.Size + "  " +
                           std::string(w[3] - row.Balls.size(), ' ') + row.Balls + "  " +
                           std::string(w[4] - row.Targets.size(), ' ') + row.Targets;
        out << line << "\n";
    }
}
} // namespace

int LevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
    {
        err << "usage: glidepot-cli level FILE\n";
        return 2;
    }
    const std::string& file = args[0];
    LevelData level;
    try
    {
        // With an error_code the check does not throw: a path that does not exist simply counts as
        // no folder, and reporting it is left to ReadText.
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec))
        {
            err << "glidepot-cli level: " << file << ": is a folder, not a level file\n";
            return 2;
        }
        level = LevelSerializer::ParseLevel(Engine::Files::ReadText(file, LevelLimits::MaxTextBytes), file);
    }
    catch (const std::exception& e)
    {
        err << "glidepot-cli level: " << e.what() << "\n";
        return 2;
    }
    out << LevelSerializer::ToText(level) << "\n" << DrawLevel(level) << LevelPictureLegend << "\n";
    return 0;
}

int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!args.empty())
    {
        err << "usage: glidepot-cli levels\n";
        return 2;
    }
    // The heading is an ordinary first row, so it widens the columns like the data does.
    std::vector<Row> rows{{"#", "name", "size", "balls", "targets"}};
    const LevelSerializer serializer;
    int number = 0;
    for (const Engine::TextResource& resource : Ostrin::Glidepot::ShippedLevelResources())
    {
        LevelData level;
        try
        {
            level = serializer.DeserializeLevel(resource);
        }
        catch (const std::exception& e)
        {
            err << "glidepot-cli levels: " << e.what() << "\n";
            return 2;
        }
        const LevelSize size = SizeOf(level);
        // The number is raised only after the level has parsed; the first level gets 1.
        rows.push_back({std::to_string(++number), resource.Name,
                        std::to_string(size.Width) + "x" + std::to_string(size.Height),
                        std::to_string(level.Players.size()), std::to_string(level.PlayerTargets.size())});
    }
    PrintTable(rows, out);
    return 0;
}

} // namespace Cli
