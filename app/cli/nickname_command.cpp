/*
 * Checks the options, then builds a small runtime with one empty scene and prints names from a
 * NicknameGenerator component in it. Nothing is created or written to out until the arguments have
 * passed.
 */
#include "app/cli/nickname_command.h"

#include "engine/core/game_object.h"
#include "engine/core/local_clock.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/tools/nickname_generator.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace Cli
{

namespace
{
const char* kUsage = "usage: glidepot-cli nickname [--count N] [--seed S]\n";

// Accepts text that from_chars consumes whole and that lies within min and max; "12x", "+5" and an
// empty string give nullopt.
std::optional<long long> Integer(const std::string& text, long long min, long long max)
{
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min || v > max)
        return std::nullopt;
    return v;
}
} // namespace

int NicknameCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    long long count = 1;
    std::optional<long long> seed;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool known = a == "--count" || a == "--seed";
        // An unknown word and a known option without a value after it share this branch.
        if (!known || i + 1 >= args.size())
        {
            err << "glidepot-cli nickname: "
                << (known ? a + " needs a value" : "unknown argument '" + a + "'") << "\n"
                << kUsage;
            return 2;
        }
        // Steps over the value, so the next round starts at the next option. A repeated option
        // overwrites the earlier value.
        const std::string& value = args[++i];
        // The seed is limited to 32 bits, so the cast for InitState below cannot change it.
        const auto number =
            a == "--count" ? Integer(value, 1, 100000) : Integer(value, -2147483648LL, 2147483647LL);
        if (!number)
        {
            err << "glidepot-cli nickname: " << a << ": '" << value << "' is not "
                << (a == "--count" ? "a count from 1 to 100000" : "a 32-bit integer") << "\n";
            return 2;
        }
        (a == "--count" ? count : seed.emplace()) = *number;
    }

    Engine::Runtime runtime;
    runtime.Scenes().SetBuildList({{"Nicknames", [](Engine::Scene&) {}}});
    runtime.Scenes().LoadSceneNow(0);
    // Random state and clock are fixed before the generator exists, so nothing it draws can come
    // from an unseeded state.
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
