/*
 * Turns the arguments into options in one pass, whatever their order; a repeated --level-link=
 * keeps the last value.
 */
#include "app/web/page_options.h"

namespace Web
{

PageOptions ParsePageOptions(const std::vector<std::string>& args)
{
    PageOptions options;
    for (const std::string& arg : args)
    {
        // The prefix --level-link= has 13 characters, so --level-link=abc gives "abc".
        if (arg == "--trace")
            options.Trace = true;
        else if (arg == "--perf")
            options.Perf = true;
        else if (arg == "--editor")
            options.Editor = true;
        else if (arg.rfind("--level-link=", 0) == 0)
            options.LevelLink = arg.substr(13);
    }
    return options;
}

} // namespace Web
