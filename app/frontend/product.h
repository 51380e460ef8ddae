// The product's name as the frontends show it and as its folders are called. The engine and the native
// platform code take these as arguments; only the frontends write them.
#pragma once

namespace Frontend
{

// Shown to the player ("Enjoying Glidepot?").
inline constexpr const char* ProductName = "Glidepot";
// The name of the product's folders among the user's data and config folders.
inline constexpr const char* ProductFolderName = "glidepot";

} // namespace Frontend
