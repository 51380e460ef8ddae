// The fast path of LevelSerializer::ParseLevel: one pass over the level text, no JSON document.
//
// The scanner reads the ordinary form of a level: one object whose "Fields", "Players" and
// "PlayerTargets" are arrays of objects with integer members, in any key order, with whitespace anywhere,
// unknown keys holding any JSON value, and duplicate keys (the last one counts, as in the general reader).
// It answers a level only where the general JSON reader would answer the very same level. Everything else
// it declines without saying why: a text that is not a level, and also valid texts it does not follow,
// such as strings with escapes or non-ASCII bytes, numbers with exponents, a byte order mark or very deep
// nesting. The serializer then reads the text with the general reader, which owns every error message.
#pragma once

#include "game/data/level_data.h"

#include <optional>
#include <string_view>

namespace Ostrin::Glidepot::Creator
{

class LevelTextScanner
{
public:
    // The level of the text, or nullopt when the general reader has to decide.
    static std::optional<Data::LevelData> Scan(std::string_view text);
};

} // namespace Ostrin::Glidepot::Creator
