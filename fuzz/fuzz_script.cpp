// The input script parser on any text, in both the game's and the editor's dialect: it answers commands
// or a ScriptError naming the line, and every command it answers is within the bounds a run can play.
#include "app/harness/script.h"
#include "fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using Fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool editor : {false, true})
    {
        try
        {
            const std::vector<Harness::ScriptCommand> commands = Harness::ParseScript(text, "fuzz", editor);
            double last = 0.0;
            for (const Harness::ScriptCommand& c : commands)
            {
                Check(c.Time >= last && c.Time <= Harness::MaxScriptSeconds);
                last = c.Time;
                for (const float n : c.Numbers)
                    Check(std::isfinite(n) && std::abs(n) <= Harness::MaxScriptCoordinate);
            }
        }
        catch (const Harness::ScriptError& e)
        {
            Check(std::string(e.what()).rfind("fuzz:", 0) == 0);
        }
    }
    return 0;
}
