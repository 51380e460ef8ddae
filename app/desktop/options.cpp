#include "app/desktop/options.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Desktop
{

namespace
{
int ParseInt(const std::string& text, const std::string& what)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(what + ": not a whole number: " + text);
    return value;
}
} // namespace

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
        auto value = [&]() -> const std::string&
        {
            if (i + 1 >= args.size())
                throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--size")
        {
            const std::string& v = value();
            const auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--size: expected WxH, got " + v);
            o.Width = ParseInt(v.substr(0, x), "--size");
            o.Height = ParseInt(v.substr(x + 1), "--size");
            if (o.Width < 16 || o.Height < 16 || o.Width > 8192 || o.Height > 8192)
                throw std::invalid_argument("--size: each side must be between 16 and 8192 pixels");
        }
        else if (a == "--script")
            o.Script = value();
        else if (a == "--screenshot")
            o.Screenshot = value();
        else if (a == "--seconds")
        {
            const std::string& v = value();
            // Decimal only: strtod would read "0x1" as hexadecimal and stop short at "1,5".
            double s = 0.0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(s) || s < 0.0 || s > 3600.0)
                throw std::invalid_argument("--seconds: expected a number of seconds from 0 to 3600, got " +
                                            v);
            o.Seconds = s;
        }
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
        {
            o.BenchFrames = ParseInt(value(), "--frames");
            if (o.BenchFrames < 1)
                throw std::invalid_argument("--frames: at least 1");
        }
        else if (a == "--help" || a == "-h")
            o.Help = true;
        else
            throw std::invalid_argument("unknown option " + a);
    }
    if (!o.LevelsDir.empty() && !o.Editor)
        throw std::invalid_argument("--levels-dir goes with --editor");
    if (o.Editor && o.TestScene)
        throw std::invalid_argument("--editor and --test-scene exclude each other");
    if (!o.Screenshot.empty() && o.Script.empty() && !o.Seconds)
        throw std::invalid_argument("--screenshot needs --script or --seconds");
    return o;
}

} // namespace Desktop
