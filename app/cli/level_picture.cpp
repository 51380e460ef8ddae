/*
 * Measures the box around a level's cells and draws it in character columns. SizeOf and DrawLevel
 * share BoxOf, so a reported size matches the extent of the picture. DrawLevel collects one mark
 * per cell in a map, sets the column width from the coordinate labels, then walks the box from the
 * highest Y down, leaving cells the level does not name blank.
 */
#include "app/cli/level_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>

namespace Cli
{

const char* const LevelPictureLegend =
    "legend: . floor, 1-9 ball of that colour, A-I target of colour 1-9, * more than one ball or target on "
    "a cell, ? other colour number";

namespace
{
using Ostrin::Glidepot::Data::LevelData;
using Cell = std::pair<std::int64_t, std::int64_t>;

// Inclusive bounds, in 64 bits so that the difference of two 32-bit coordinates cannot overflow.
// MaxX below MinX stands for empty, and the first Add replaces all four values.
struct Box
{
    std::int64_t MinX = 0, MaxX = -1, MinY = 0, MaxY = -1;
    bool Empty() const { return MaxX < MinX; }
    void Add(std::int64_t x, std::int64_t y)
    {
        if (Empty())
        {
            MinX = MaxX = x;
            MinY = MaxY = y;
            return;
        }
        MinX = std::min(MinX, x);
        MaxX = std::max(MaxX, x);
        MinY = std::min(MinY, y);
        MaxY = std::max(MaxY, y);
    }
};

Box BoxOf(const LevelData& level)
{
    Box box;
    for (const auto& f : level.Fields)
        box.Add(f.X, f.Y);
    for (const auto* list : {&level.Players, &level.PlayerTargets})
        for (const auto& p : *list)
            box.Add(p.X, p.Y);
    return box;
}

char Marker(std::int32_t id, char first)
{
    // Marker(3, 'A') is 'A' + 3 - 1, which is 'C'; ids outside 1 to 9 have no single character.
    return id >= 1 && id <= 9 ? static_cast<char>(first + id - 1) : '?';
}

void TrimRight(std::string& line)
{
    // On a line of spaces the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
}

std::string Number(std::int64_t value, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}
} // namespace

LevelSize SizeOf(const LevelData& level)
{
    const Box box = BoxOf(level);
    if (box.Empty())
        return {};
    // Both ends count: X from 2 to 5 is a width of 4.
    return {static_cast<int>(box.MaxX - box.MinX + 1), static_cast<int>(box.MaxY - box.MinY + 1)};
}

std::string DrawLevel(const LevelData& level)
{
    const Box box = BoxOf(level);
    // A picture is for boards a person can read; a level spread over a huge box is reported, not drawn.
    constexpr std::int64_t maxSide = 200;
    if (box.Empty())
        return "(no cells)\n";
    // The difference is one less than the side, so 200 cells are still drawn and 201 are not.
    if (box.MaxX - box.MinX >= maxSide || box.MaxY - box.MinY >= maxSide)
        return "(too large to draw: " + std::to_string(box.MaxX - box.MinX + 1) + "x" +
               std::to_string(box.MaxY - box.MinY + 1) + ")\n";

    std::map<Cell, char> marks;
    for (const auto& f : level.Fields)
        marks.emplace(Cell{f.X, f.Y}, '.');
    std::map<Cell, int> markers;
    const auto place = [&](std::int64_t x, std::int64_t y, char mark)
    {
        const Cell cell{x, y};
        // Floor is not counted in markers: the first ball or target replaces the dot, and a second
        // one on the cell turns it into '*'.
        marks[cell] = ++markers[cell] > 1 ? '*' : mark;
    };
    for (const auto& p : level.Players)
        place(p.X, p.Y, Marker(p.Id, '1'));
    for (const auto& t : level.PlayerTargets)
        place(t.X, t.Y, Marker(t.Id, 'A'));

    // The longest label, minus sign included, belongs to one end of a range, so the four bounds
    // are enough to check.
    int width = 2;
    for (const std::int64_t v : {box.MinX, box.MaxX, box.MinY, box.MaxY})
        width = std::max(width, static_cast<int>(std::to_string(v).size()));
    const int column = width + 1;

    std::string picture = std::string(width - 1, ' ') + "Y\n";
    for (std::int64_t y = box.MaxY; y >= box.MinY; --y)
    {
        std::string line = Number(y, width);
        for (std::int64_t x = box.MinX; x <= box.MaxX; ++x)
        {
            const auto it = marks.find({x, y});
            // A mark fills the last character of its column, which puts it above the last digit of
            // the X label in the axis line.
            line += std::string(column - 1, ' ') + (it == marks.end() ? ' ' : it->second);
        }
        TrimRight(line);
        picture += line + "\n";
    }
    std::string axis = std::string(width - 1, ' ') + "X";
    for (std::int64_t x = box.MinX; x <= box.MaxX; ++x)
        axis += Number(x, column);
    picture += axis + "\n";
    return picture;
}

} // namespace Cli
