#include "engine/storage/json.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{

int JsonNesting(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            // "[[1],{}]" gives 2. The scan stops once past the limit, so a larger result means too
            // deep, not the full depth.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                break;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

std::string JsonNestingProblem(std::string_view text)
{
    if (JsonNesting(text) <= MaxJsonNesting)
        return {};
    return "nested deeper than " + std::to_string(MaxJsonNesting) + " levels";
}

std::optional<std::int32_t> JsonInt32(const Json& value)
{
    // Tested first because the library's is_number_integer is also true for unsigned values.
    // 3000000000 is above the maximum and gives nullopt, as does 1.0, which is stored as a float.
    if (value.is_number_unsigned())
    {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(v);
    }
    else if (value.is_number_integer())
    {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

namespace
{
// Builds the document of a SAX parse in time linear in its size. The library's own builder finds each key
// of an object by a scan of the keys before it (to let a repeated key replace the earlier value), which
// takes seconds for an object of a hundred thousand keys; this one keeps an index of each open object's
// keys beside it. A repeated key replaces the earlier value in its place, as the library's builder does.
class DocumentBuilder
{
public:
    explicit DocumentBuilder(Json& root) : m_Root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t)
    {
        m_Open.push_back({Put(Json::object()), {}});
        return true;
    }
    bool key(Json::string_t& value)
    {
        m_Key = std::move(value);
        return true;
    }
    bool end_object()
    {
        m_Open.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        m_Open.push_back({Put(Json::array()), {}});
        return true;
    }
    bool end_array()
    {
        m_Open.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    using Members = Json::object_t::Container;

    // Places a value where the parse stands and answers it.
    Json* Put(Json value)
    {
        if (m_Open.empty())
        {
            m_Root = std::move(value);
            return &m_Root;
        }
        Open& open = m_Open.back();
        if (open.Value->is_array())
        {
            auto& items = open.Value->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // The members themselves, past the map's own lookups: the index stands in for them.
        Members& members = open.Value->get_ref<Json::object_t&>();
        const auto [at, fresh] = open.Index.try_emplace(m_Key, members.size());
        if (!fresh)
        {
            members[at->second].second = std::move(value);
            return &members[at->second].second;
        }
        members.emplace_back(std::move(m_Key), std::move(value));
        return &members.back().second;
    }

    struct Open
    {
        Json* Value;
        // An object's keys and where each stands among its members.
        std::unordered_map<std::string, std::size_t> Index;
    };
    Json& m_Root;
    // The arrays and objects the parse is inside, innermost last. A value is only ever added to the
    // innermost, so the pointers to the outer ones stay good.
    std::vector<Open> m_Open;
    std::string m_Key;
};
} // namespace

void AppendMember(Json& object, std::string key, Json value)
{
    static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>())
        .emplace_back(std::move(key), std::move(value));
}

Json ParseJson(const std::string& text, const std::string& source)
{
    if (const std::string problem = JsonNestingProblem(text); !problem.empty())
        throw DataError(source + ": " + problem);
    // The parser takes a NUL for the end of the text, so "{}<NUL>junk" would read as valid; JSON has no
    // place for one (not even inside a string).
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        throw DataError(source + ": not valid JSON (a NUL character at byte " + std::to_string(nul + 1) +
                        ")");
    try
    {
        Json document;
        DocumentBuilder builder(document);
        Json::sax_parse(text, &builder);
        return document;
    }
    catch (const Json::exception& e)
    {
        throw DataError(source + ": not valid JSON (" + e.what() + ")");
    }
}

} // namespace Engine
