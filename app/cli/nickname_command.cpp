/*
 * Prints nicknames by running the game's generator component inside a small runtime made for this
 * one call. The arguments are read to the end first, so a bad one returns 2 before the runtime
 * exists or a name is printed.
 */
#include "app/cli/nickname_command.h"

#include "app/frontend/values.h"
#include "engine/core/game_object.h"
#include "engine/core/local_clock.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/tools/nickname_generator.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace Cli
{

namespace
{
const char* kUsage = "usage: glidepot-cli nickname [--count N] [--seed S]\n";
} // namespace

int NicknameCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    long long count = 1;
    std::optional<long long> seed;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool known = a == "--count" || a == "--seed";
        if (!known || i + 1 >= args.size())
        {
            err << "glidepot-cli nickname: "
                << (known ? a + " needs a value" : "unknown argument '" + a + "'") << "\n"
                << kUsage;
            return 2;
        }
        const std::string& value = args[++i];
        try
        {
            // Seeds are held to the 32-bit range because InitState takes a 32-bit value, so the
            // later cast loses nothing. The optional is filled only for --seed, and a repeated
            // flag replaces the earlier value.
            const std::int64_t number = a == "--count"
                                            ? Frontend::ParseInteger(a, value, 1, 100000)
                                            : Frontend::ParseInteger(a, value, INT32_MIN, INT32_MAX);
            (a == "--count" ? count : seed.emplace()) = number;
        }
        catch (const Frontend::ValueError& e)
        {
            err << "glidepot-cli nickname: " << e.what() << "\n";
            return 2;
        }
    }

    Engine::Runtime runtime;
    runtime.Scenes().SetBuildList({{"Nicknames", [](Engine::Scene&) {}}});
    runtime.Scenes().LoadSceneNow(0);
    // Random state and clock are fixed before the generator component is created, so whatever it
    // might draw while being set up is repeatable too.
    if (seed)
    {
        Engine::Random::Of(runtime).InitState(static_cast<std::int32_t>(*seed));
        Engine::LocalClock::Of(runtime).SetSource([] { return Engine::TimeOfDay{}; });
    }
    auto& generator = runtime.CreateObject("NicknameGenerator").AddComponent<NicknameGenerator>();
    for (long long i = 0; i < count; ++i)
        out << generator.GenerateNickname() << "\n";
    return 0;
}

} // namespace Cli
