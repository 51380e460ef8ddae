/*
 * Reads the arguments in one pass, starting from the struct's defaults and overwriting a field for
 * each flag, so a repeated flag's last value stands. Flags with a value pass the next argument on,
 * numbers and sizes through the checked readers in Frontend. Combinations are judged after the
 * pass. Errors leave as std::invalid_argument or its subclass ValueError, which main catches to
 * print the usage.
 */
#include "app/desktop/options.h"

#include "app/frontend/values.h"

#include <stdexcept>

namespace Desktop
{

const char* Usage()
{
    return "usage: glidepot [--size WxH] [--prefs FILE] [--remote-config FILE]\n"
           "                [--editor [--levels-dir DIR] | --test-scene]\n"
           "       glidepot --script FILE --screenshot OUT.png [--seconds S] [--size WxH]\n"
           "       glidepot --bench [--frames N] [--size WxH] [--no-multisampling]\n"
           "       glidepot --first-frame [--size WxH]\n";
}

Options ParseOptions(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's ++i then reaches the next flag: for --frames 200
        // at indexes 0 and 1, i becomes 1 here and 2 after the turn. Call it at most once per
        // flag.
        auto value = [&]() -> const std::string& { return Frontend::ValueAfter(args, i); };
        if (a == "--size")
        {
            const Frontend::Size size = Frontend::ParseSize(a, value());
            o.Width = size.Width;
            o.Height = size.Height;
        }
        else if (a == "--script")
            o.Script = value();
        else if (a == "--screenshot")
            o.Screenshot = value();
        else if (a == "--seconds")
            o.Seconds = Frontend::ParseSeconds(a, value(), 0.0, Frontend::MaxRunSeconds);
        else if (a == "--prefs")
            o.Prefs = value();
        else if (a == "--remote-config")
            o.RemoteConfig = value();
        else if (a == "--test-scene")
            o.TestScene = true;
        else if (a == "--editor")
            o.Editor = true;
        else if (a == "--levels-dir")
            o.LevelsDir = value();
        else if (a == "--bench")
            o.Bench = true;
        else if (a == "--first-frame")
            o.FirstFrame = true;
        else if (a == "--no-multisampling")
            o.Multisampling = false;
        else if (a == "--frames")
            o.BenchFrames = static_cast<int>(Frontend::ParseInteger(a, value(), 1, 1'000'000));
        else if (a == "--help" || a == "-h")
            o.Help = true;
        else
            throw std::invalid_argument("unknown option " + a);
    }
    // Tested after the loop so that the two flags may come in either order.
    if (!o.LevelsDir.empty() && !o.Editor)
        throw std::invalid_argument("--levels-dir goes with --editor");
    if (o.Editor && o.TestScene)
        throw std::invalid_argument("--editor and --test-scene exclude each other");
    // Tests whether Seconds was given, not its amount, so --seconds 0 satisfies it.
    if (!o.Screenshot.empty() && o.Script.empty() && !o.Seconds)
        throw std::invalid_argument("--screenshot needs --script or --seconds");
    return o;
}

} // namespace Desktop
