/*
 * Wraps the browser's localStorage for C++ callers and reports changes made by other pages. Each
 * operation crosses into a small JavaScript function that catches the browser's exceptions and
 * turns a refusal into null or 0, except removal, which ignores it. Changes come back the other
 * way, from the storage listener through glidepot_storage_changed to the callback given to Watch.
 */
#include "app/web/local_storage.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

namespace
{
// Holds one callback for the whole page, so a second Watch replaces the first.
std::function<void()> s_Changed;

// clang-format off
// The item's text (to be freed) and its length in bytes, or null when there is none or storage is refused.
EM_JS(char*, glidepot_storage_get, (const char* key, int* size), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return 0;
        // Counts UTF-8 bytes, not characters: "é" needs 2, plus 1 for the closing zero.
        var length = lengthBytesUTF8(text);
        var buffer = _malloc(length + 1);
        stringToUTF8(text, buffer, length + 1);
        HEAP32[size >> 2] = length;
        return buffer;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, glidepot_storage_set, (const char* key, const char* text), {
    try {
        // Throws when the quota is full, and the item then keeps its earlier text.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, glidepot_storage_copy, (const char* from, const char* to), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(from));
        // A missing source also reports failure, and the target stays as it was.
        if (text === null)
            return 0;
        window.localStorage.setItem(UTF8ToString(to), text);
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
// The storage event reaches the other pages of the origin, never the one that wrote.
EM_JS(void, glidepot_storage_watch, (const char* key), {
    var watched = UTF8ToString(key);
    if (Module.glidepotStorageListener)
        window.removeEventListener('storage', Module.glidepotStorageListener);
    Module.glidepotStorageListener = function(e) {
        // The key is null when the whole storage was cleared, which affects the watched item too.
        if (e.key === watched || e.key === null)
            _glidepot_storage_changed();
    };
    window.addEventListener('storage', Module.glidepotStorageListener);
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glidepot_storage_changed()
{
    if (s_Changed)
        s_Changed();
}

namespace Web::LocalStorage
{

std::optional<std::string> Get(const std::string& key)
{
    int size = 0;
    char* text = glidepot_storage_get(key.c_str(), &size);
    // Null covers both a missing item and refused storage; an empty item still has a buffer and
    // gives an empty string.
    if (!text)
        return std::nullopt;
    // Built from the byte count, so a zero character inside the text does not cut it short.
    std::string result(text, static_cast<std::size_t>(size));
    std::free(text);
    return result;
}

bool Set(const std::string& key, const std::string& text)
{
    return glidepot_storage_set(key.c_str(), text.c_str()) != 0;
}

bool Copy(const std::string& from, const std::string& to)
{
    return glidepot_storage_copy(from.c_str(), to.c_str()) != 0;
}

void Remove(const std::string& key)
{
    glidepot_storage_remove(key.c_str());
}

void Watch(const std::string& key, std::function<void()> changed)
{
    // Stored before the listener is installed, so an event finds the new callback in place.
    s_Changed = std::move(changed);
    glidepot_storage_watch(key.c_str());
}

} // namespace Web::LocalStorage
