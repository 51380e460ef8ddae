/*
 * Converts a level file to link text, or link text to a level file. The arguments are first sorted
 * into a mode and two paths, then one combined check refuses mixtures of the modes. Both
 * directions run in the same try block, so an exception from reading, parsing or writing ends as a
 * message and the code 2.
 */
#include "app/cli/link_command.h"

#include "engine/storage/files.h"
#include "game/creator/level_link.h"
#include "game/creator/level_serializer.h"

#include <exception>
#include <filesystem>
#include <ostream>

namespace Cli
{

namespace
{
using Ostrin::Glidepot::Creator::LevelLink;
using Ostrin::Glidepot::Creator::LevelSerializer;

constexpr const char* kUsage =
    "usage: glidepot-cli link FILE\n       glidepot-cli link --decode TEXT --out FILE [--overwrite]\n";

int Encode(const std::string& file, std::ostream& out)
{
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(file + ": is a directory, not a level file");
    out << LevelLink::Fragment(LevelSerializer::ParseLevel(Engine::Files::ReadText(file), file)) << "\n";
    return 0;
}

int Decode(const std::string& text, const std::string& file, bool overwrite, std::ostream& err)
{
    // Decoding comes before the existence check and the write, so text that fails to decode throws
    // while the target is still untouched.
    const std::string level = LevelSerializer::ToText(LevelLink::Decode(text));
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(file, ec))
    {
        err << "glidepot-cli link: " << file << " exists; --overwrite replaces it\n";
        return 2;
    }
    Engine::Files::WriteTextAtomic(file, level);
    return 0;
}
} // namespace

int LinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string decode, file, levelFile;
    bool decoding = false, overwrite = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // A flag that needs a value but stands last matches neither value branch; its leading "--"
        // also keeps it from being taken as the level file, so it ends in the usage text.
        const bool hasValue = i + 1 < args.size();
        if (a == "--decode" && hasValue)
        {
            decoding = true;
            decode = args[++i];
        }
        else if (a == "--out" && hasValue)
            file = args[++i];
        else if (a == "--overwrite")
            overwrite = true;
        else if (a.rfind("--", 0) != 0 && levelFile.empty())
            levelFile = a;
        else
        {
            err << kUsage;
            return 2;
        }
    }
    // Encoding refuses --out and --overwrite, which would have no effect there.
    if (decoding ? (file.empty() || !levelFile.empty()) : (levelFile.empty() || !file.empty() || overwrite))
    {
        err << kUsage;
        return 2;
    }
    try
    {
        return decoding ? Decode(decode, file, overwrite, err) : Encode(levelFile, out);
    }
    catch (const std::exception& e)
    {
        err << "glidepot-cli link: " << e.what() << "\n";
        return 2;
    }
}

} // namespace Cli
