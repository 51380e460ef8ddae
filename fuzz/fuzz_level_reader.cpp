// The level reader on any text: it answers a level or a DataError naming its source, never anything
// else, and its fast path agrees with the general reader on every text (same level, same error).
#include "engine/storage/json.h"
#include "fuzz/fuzz_check.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_serializer.h"
#include "game/creator/level_text_scanner.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using Fuzz::Check;
using Ostrin::Glidepot::Creator::LevelLimits;
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Creator::LevelTextScanner;
using Ostrin::Glidepot::Data::LevelData;

namespace
{
struct Outcome
{
    std::optional<LevelData> Level;
    std::string Error;
};

template <class Read>
Outcome Run(Read&& read)
{
    try
    {
        return {read(), {}};
    }
    catch (const Engine::DataError& e)
    {
        return {std::nullopt, e.what()};
    }
}

bool WithinLimits(const LevelData& level)
{
    auto coordinate = [](std::int32_t v)
    { return v >= -LevelLimits::MaxCoordinate && v <= LevelLimits::MaxCoordinate; };
    auto id = [](std::int32_t v) { return v >= -LevelLimits::MaxId && v <= LevelLimits::MaxId; };
    if (level.Fields.size() > LevelLimits::MaxEntries || level.Players.size() > LevelLimits::MaxEntries ||
        level.PlayerTargets.size() > LevelLimits::MaxEntries)
        return false;
    for (const auto& f : level.Fields)
        if (!coordinate(f.X) || !coordinate(f.Y))
            return false;
    for (const auto* list : {&level.Players, &level.PlayerTargets})
        for (const auto& p : *list)
            if (!id(p.Id) || !coordinate(p.X) || !coordinate(p.Y))
                return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome general = Run([&] { return LevelSerializer::ParseLevelDocument(text, "fuzz"); });
    const Outcome parsed = Run([&] { return LevelSerializer::ParseLevel(text, "fuzz"); });
    Check(parsed.Level == general.Level && parsed.Error == general.Error);
    if (const std::optional<LevelData> scanned = LevelTextScanner::Scan(text))
        Check(general.Level && *scanned == *general.Level);
    if (general.Level)
    {
        Check(WithinLimits(*general.Level));
        // What the writer makes of it reads back as the same level, on the fast path.
        const std::string written = LevelSerializer::ToText(*general.Level);
        const std::optional<LevelData> again = LevelTextScanner::Scan(written);
        Check(again && *again == *general.Level);
    }
    else
        Check(general.Error.rfind("fuzz: ", 0) == 0);
    return 0;
}
