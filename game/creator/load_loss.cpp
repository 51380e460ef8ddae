/*
 * Compares a level with the one the grid would save and puts the difference into words. LossOf
 * turns each record into a key, Missing counts the keys the grid lacks, and Text phrases the three
 * counts.
 */
#include "game/creator/load_loss.h"

#include <set>
#include <tuple>
#include <vector>

namespace Ostrin::Glidepot::Creator
{

namespace
{
using Cell = std::pair<std::int32_t, std::int32_t>;
using Marker = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

template <class Key, class Entries, class KeyOf>
int Missing(const Entries& level, const Entries& shown, KeyOf keyOf)
{
    std::set<Key> kept;
    for (const auto& e : shown)
        kept.insert(keyOf(e));
    // A set, so repeats count once: (1,1), (1,1), (2,2) against a shown (2,2) gives 1.
    std::set<Key> lost;
    for (const auto& e : level)
        if (!kept.count(keyOf(e)))
            lost.insert(keyOf(e));
    return static_cast<int>(lost.size());
}

std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
} // namespace

std::string LoadLoss::Text() const
{
    std::vector<std::string> parts;
    if (Fields > 0)
        parts.push_back(Count(Fields, "floor cell", "floor cells"));
    if (Balls > 0)
        parts.push_back(Count(Balls, "ball", "balls"));
    if (Targets > 0)
        parts.push_back(Count(Targets, "target", "targets"));
    std::string text;
    // Three parts join as "a, b and c", two as "a and b"; no losses give an empty text.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

LoadLoss LossOf(const Data::LevelData& level, const Data::LevelData& shown)
{
    const auto cell = [](const Data::FieldData& f) { return Cell{f.X, f.Y}; };
    const auto marker = [](const Data::PlayerData& p) { return Marker{p.Id, p.X, p.Y}; };
    // Order follows LoadLoss's members; all are int, so a swap would still compile.
    return {Missing<Cell>(level.Fields, shown.Fields, cell),
            Missing<Marker>(level.Players, shown.Players, marker),
            Missing<Marker>(level.PlayerTargets, shown.PlayerTargets, marker)};
}

} // namespace Ostrin::Glidepot::Creator
