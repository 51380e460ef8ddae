// The browser's local storage, one entry at a time. Every call tolerates a storage the browser refuses
// (private modes, a full quota, storage turned off): a read answers nothing, a write answers false.
#pragma once

#include <optional>
#include <string>

namespace Web::LocalStorage
{

// The entry's text, or nothing when there is none or storage is refused.
std::optional<std::string> Get(const std::string& key);
// False when the browser refused to keep it.
bool Set(const std::string& key, const std::string& text);
void Remove(const std::string& key);

} // namespace Web::LocalStorage
