// The remote removal list on any text: the indices it names are the pieces that are 32-bit integers, and
// the filtered list keeps, in order, exactly the levels not named (or the whole list when every level
// would go).
#include "fuzz/fuzz_check.h"
#include "game/gameplay/map_controller.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using Fuzz::Check;
using Ostrin::Glidepot::Gameplay::MapController;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the length of the list, the rest is the removal text.
    const int count = data[0] % 24;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto levels = std::make_shared<LevelListSettings>();
    for (int i = 0; i < count; ++i)
        levels->Levels.push_back({"L" + std::to_string(i), "{}"});

    const std::set<std::int32_t> removed = MapController::ParseRemovedLevels(text);
    const auto filtered = MapController::ApplyRemovedLevels(levels, text);
    Check(filtered != nullptr);
    if (text.empty())
    {
        Check(filtered == levels);
        return 0;
    }
    std::size_t kept = 0;
    for (int i = 0; i < count; ++i)
        kept += removed.count(i) == 0;
    if (kept == 0)
    {
        Check(filtered->Levels.size() == levels->Levels.size());
        return 0;
    }
    Check(filtered->Levels.size() == kept);
    std::size_t at = 0;
    for (int i = 0; i < count; ++i)
        if (removed.count(i) == 0)
            Check(filtered->Levels[at++].Name == "L" + std::to_string(i));
    return 0;
}
