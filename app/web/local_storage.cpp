/*
 * Wraps window.localStorage in three small scripts and gives them C++ string types. Each script
 * catches the browser's exceptions itself, so a refusal comes back as null or 0, or as nothing for
 * a removal.
 */
#include "app/web/local_storage.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace
{
// clang-format off
// The item's text (to be freed), or null when there is none or storage is refused.
EM_JS(char*, glidepot_storage_get, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return 0;
        // The size counts UTF-8 bytes, not characters, plus the ending zero: "é" needs 3.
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
} // namespace

namespace Web::LocalStorage
{

std::optional<std::string> Get(const std::string& key)
{
    char* text = glidepot_storage_get(key.c_str());
    if (!text)
        return std::nullopt;
    // The script allocated the buffer on the module's heap and this side owns it, so it is copied
    // and then freed. An empty entry is a non-null buffer and yields an empty string, not nullopt.
    std::string result(text);
    std::free(text);
    return result;
}

bool Set(const std::string& key, const std::string& text)
{
    return glidepot_storage_set(key.c_str(), text.c_str()) != 0;
}

void Remove(const std::string& key)
{
    glidepot_storage_remove(key.c_str());
}

} // namespace Web::LocalStorage
