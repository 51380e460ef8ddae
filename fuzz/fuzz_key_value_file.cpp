// The key-value file store opening any file: it never throws or crashes, keeps exactly the keys whose
// values are 32-bit integers, and what it saves reads back as the same values.
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using Fuzz::Check;
namespace fs = std::filesystem;

namespace
{
const fs::path& Folder()
{
    static const fs::path folder = []
    {
        const fs::path f = fs::temp_directory_path() / ("glidepot-fuzz-kv-" + std::to_string(::getpid()));
        fs::create_directories(f);
        Engine::Log::SetStderr(false);
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path file = Folder() / "prefs.json";
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    Engine::Files::WriteText(file, text);

    Engine::FileKeyValueStore store(file);
    // Every key kept is one whose value in the file reads as a 32-bit integer.
    Engine::Json document;
    bool object = false;
    try
    {
        document = Engine::ParseJson(text, "fuzz");
        object = document.is_object();
    }
    catch (const Engine::DataError&)
    {
    }
    if (object)
        for (const auto& [key, value] : store.Values())
            Check(document.contains(key) && Engine::JsonInt32(document[key]) == value);
    else
        Check(store.Values().empty() && fs::exists(file.string() + ".corrupt"));

    store.SetInt("fuzz", 1);
    Check(store.SaveFailures() == 0);
    const Engine::FileKeyValueStore again(file);
    Check(again.Values() == store.Values());
    return 0;
}
