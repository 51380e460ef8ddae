#include "app/web/local_storage_store.h"

#include "engine/log/log.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <exception>
#include <optional>

namespace
{
// clang-format off
// The item's text (to be freed), or null when there is none or storage is refused.
EM_JS(char*, glidepot_storage_get, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return 0;
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, glidepot_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, glidepot_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

std::optional<std::string> GetItem(const std::string& key)
{
    char* text = glidepot_storage_get(key.c_str());
    if (!text)
        return std::nullopt;
    std::string result(text);
    std::free(text);
    return result;
}
} // namespace

namespace Web
{

LocalStorageKeyValueStore::LocalStorageKeyValueStore(std::string name) : m_Name(std::move(name))
{
    Load();
}

void LocalStorageKeyValueStore::Load()
{
    const std::optional<std::string> text = GetItem(m_Name);
    if (!text)
        return;
    std::string reason;
    try
    {
        m_Values = Engine::KeyValuesFromText(*text, m_Name);
        return;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
        const std::string prefix = m_Name + ": ";
        if (reason.rfind(prefix, 0) == 0)
            reason = reason.substr(prefix.size());
    }
    std::string aside = m_Name + ".corrupt";
    for (int n = 1; GetItem(aside); ++n)
        aside = m_Name + ".corrupt-" + std::to_string(n);
    const bool kept = glidepot_storage_set(aside.c_str(), text->c_str()) != 0;
    if (kept)
        glidepot_storage_remove(m_Name.c_str());
    Engine::Log::Warning("Stored data " + m_Name + " is not valid (" + reason + "); starting empty" +
                         (kept ? ", kept as " + aside : " (could not move it aside)") + ".");
}

bool LocalStorageKeyValueStore::Write()
{
    if (!glidepot_storage_set(m_Name.c_str(), Engine::KeyValuesToText(m_Values).c_str()))
    {
        Engine::Log::Warning("Could not save stored data: the browser refused to keep " + m_Name);
        return false;
    }
    return true;
}

} // namespace Web
