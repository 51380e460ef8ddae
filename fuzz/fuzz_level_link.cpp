// The level link decoder on any text: it answers a level within the reader's limits or a DataError that
// starts with the sentence a player sees, never anything else; and what it answers encodes to a link that
// decodes to the same level.
#include "engine/storage/json.h"
#include "fuzz/fuzz_check.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_link.h"

#include <cstdint>
#include <string>
#include <string_view>

using Fuzz::Check;
using Ostrin::Glidepot::Creator::LevelLimits;
using Ostrin::Glidepot::Creator::LevelLink;
using Ostrin::Glidepot::Data::LevelData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    try
    {
        level = LevelLink::Decode(text);
    }
    catch (const Engine::DataError& e)
    {
        Check(std::string_view(e.what()).rfind("This level link cannot be opened: ", 0) == 0);
        return 0;
    }
    Check(level.Fields.size() <= LevelLimits::MaxEntries && level.Players.size() <= LevelLimits::MaxEntries &&
          level.PlayerTargets.size() <= LevelLimits::MaxEntries);
    for (const auto& f : level.Fields)
        Check(f.X >= -LevelLimits::MaxCoordinate && f.X <= LevelLimits::MaxCoordinate &&
              f.Y >= -LevelLimits::MaxCoordinate && f.Y <= LevelLimits::MaxCoordinate);
    Check(LevelLink::Decode(LevelLink::Encode(level)) == level);
    return 0;
}
