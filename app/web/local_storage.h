// The browser's local storage, one entry at a time. Every call tolerates a storage the browser refuses
// (private modes, a full quota, storage turned off): a read answers nothing, a write answers false.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Web::LocalStorage
{

// The entry's text (NUL characters included), or nothing when there is none or storage is refused.
std::optional<std::string> Get(const std::string& key);
// False when the browser refused to keep it.
// The text ends at its first NUL character (the store writes JSON, which has none).
bool Set(const std::string& key, const std::string& text);
// Copies an entry's text as the browser holds it (unpaired surrogates included, which no UTF-8 text can
// carry); false when there is none or the browser refused to keep the copy.
bool Copy(const std::string& from, const std::string& to);
void Remove(const std::string& key);
// Calls changed when another page of the site (another tab) changed or removed the entry, or cleared the
// storage. One watcher at a time: a later call replaces it, an empty function ends it.
void Watch(const std::string& key, std::function<void()> changed);

} // namespace Web::LocalStorage
