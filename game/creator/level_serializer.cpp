/*
 * Carries levels between editor slots, level records, JSON text and files. Saving runs from the
 * slots through LevelFromSlots and ToText to a file written in one step; loading, from a file or a
 * shipped resource, ends in ParseLevel. That tries the quick scanner first and falls back to
 * Reader, which parses the whole document and words the errors. File access by level name goes
 * through LevelFilePath, so a name is checked before the disk is touched. The conversions are
 * static and share no state; an object contributes only the folder.
 */
#include "game/creator/level_serializer.h"

#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/common/extensions.h"
#include "game/creator/level_limits.h"
#include "game/creator/level_text_scanner.h"

#include <cstdint>
#include <stdexcept>

namespace Ostrin::Glidepot::Creator
{

namespace
{
using Data::FieldData;
using Data::LevelData;
using Data::PlayerData;
using Engine::Json;

// A name as it may appear in a message: control characters and quotes are escaped.
std::string Printable(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text)
    {
        // As a plain char, a byte from 0x80 up could be negative and pass for a control character.
        // Such bytes go through unchanged, which keeps UTF-8 names readable; a newline comes out
        // as \x0a.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (u < 0x20 || u == 0x7f)
        {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
        else
            out += c;
    }
    return out;
}

Json FieldToJson(const FieldData& field)
{
    Json j = Json::object();
    j["X"] = field.X;
    j["Y"] = field.Y;
    return j;
}

// Id, X, Y without spaces is the form the scanner reads straight through; other key names would
// not be found by either reader.
Json PlayerToJson(const PlayerData& player)
{
    Json j = Json::object();
    j["Id"] = player.Id;
    j["X"] = player.X;
    j["Y"] = player.Y;
    return j;
}

// Reads one level text; every message starts with the name of its source.
// Where an element stands, put into words only when something is wrong with it.
struct Where
{
    // Not owned: it points to the key given to ReadList and is used only while that call runs.
    const char* List;
    std::size_t Index;
    std::string Text() const { return "element " + std::to_string(Index) + " of \"" + List + "\""; }
};

// The general reader behind ParseLevelDocument. Its helpers either return a checked value or throw
// through Fail, so a caller gets a complete level or none.
class Reader
{
public:
    explicit Reader(const std::string& source) : m_Source(source.empty() ? "<unnamed level>" : source) {}

    LevelData Read(const std::string& text) const
    {
        // Comes before parsing so that no document is built from an oversized text. The scanner
        // turns such a text down without a message, and this is where the message is made.
        if (text.size() > LevelLimits::MaxTextBytes)
            Fail("the text is " + std::to_string(text.size()) + " bytes; a level text holds at most " +
                 std::to_string(LevelLimits::MaxTextBytes));
        const Json root = Engine::ParseJson(text, m_Source);
        if (!root.is_object())
            Fail(std::string("the text is a JSON ") + root.type_name() + ", not an object");
        LevelData level;
        ReadList(root, "Fields",
                 [&](const Json& e, const Where& where)
                 { level.Fields.emplace_back(Coordinate(e, "X", where), Coordinate(e, "Y", where)); });
        ReadList(root, "Players",
                 [&](const Json& e, const Where& where) {
                     // The order in which the arguments are evaluated is unspecified, so when an
                     // element has two bad values, either may be the one reported.
                     level.Players.emplace_back(Id(e, where), Coordinate(e, "X", where),
                                                Coordinate(e, "Y", where));
                 });
        ReadList(root, "PlayerTargets",
                 [&](const Json& e, const Where& where) {
                     level.PlayerTargets.emplace_back(Id(e, where), Coordinate(e, "X", where),
                                                      Coordinate(e, "Y", where));
                 });
        return level;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw Engine::DataError(m_Source + ": " + what); }

    template <class ReadElement>
    void ReadList(const Json& root, const char* key, ReadElement&& readElement) const
    {
        const auto it = root.find(key);
        // An absent list is no error: the vector in the level simply stays empty.
        if (it == root.end())
            return;
        if (!it->is_array())
            Fail(std::string("\"") + key + "\" is a JSON " + it->type_name() + ", not an array");
        if (it->size() > LevelLimits::MaxEntries)
            Fail(std::string("\"") + key + "\" holds " + std::to_string(it->size()) +
                 " entries; a level holds at most " + std::to_string(LevelLimits::MaxEntries));
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const Json& element = (*it)[i];
            const Where where{key, i};
            if (!element.is_object())
                Fail(where.Text() + " is a JSON " + element.type_name() + ", not an object");
            readElement(element, where);
        }
    }

    std::int32_t Coordinate(const Json& element, const char* key, const Where& where) const
    {
        return Bounded(element, key, where, LevelLimits::MaxCoordinate);
    }

    std::int32_t Id(const Json& element, const Where& where) const
    {
        return Bounded(element, "Id", where, LevelLimits::MaxId);
    }

    // Int has already settled that the value is a 32-bit integer; this adds the level's own,
    // narrower range, both ends included.
    std::int32_t Bounded(const Json& element, const char* key, const Where& where, std::int32_t bound) const
    {
        const std::int32_t value = Int(element, key, where);
        if (value < -bound || value > bound)
            Fail(where.Text() + ": \"" + key + "\" is " + std::to_string(value) + ", beyond the bound of " +
                 std::to_string(bound) + " either way");
        return value;
    }

    std::int32_t Int(const Json& element, const char* key, const Where& where) const
    {
        const auto it = element.find(key);
        if (it == element.end())
            Fail(where.Text() + " has no \"" + key + "\"");
        if (const std::optional<std::int32_t> value = Engine::JsonInt32(*it))
            return *value;
        Fail(where.Text() + ": \"" + key + "\" is " + it->dump() + ", not a 32-bit integer");
    }

    std::string m_Source;
};
} // namespace

// Keeps the order of the slots in all three lists. A floor slot at cell (3, 1) with ball 2 and no
// target adds the field (3, 1) and the player (2, 3, 1), and nothing to the targets.
LevelData LevelSerializer::LevelFromSlots(const std::vector<const ISlot*>& slots)
{
    LevelData level;
    for (const ISlot* slot : slots)
    {
        // Tested before the ids are read, so a ball or target on a slot that is no floor cell is
        // dropped with it.
        if (!slot || !slot->GetFieldExist())
            continue;
        const Location cell = Ostrin::Extensions::ToLocation(slot->GetWorldPosition());
        level.Fields.emplace_back(cell.X, cell.Y);
        if (const std::int32_t id = slot->GetPlayerId(); id != 0)
            level.Players.emplace_back(id, cell.X, cell.Y);
        if (const std::int32_t id = slot->GetTargetPlayerId(); id != 0)
            level.PlayerTargets.emplace_back(id, cell.X, cell.Y);
    }
    return level;
}

std::string LevelSerializer::ToText(const LevelData& level)
{
    // Starting from an explicit array makes an empty list come out as []. A default Json would be
    // null, which ReadList refuses as not an array.
    Json fields = Json::array();
    for (const FieldData& field : level.Fields)
        fields.push_back(FieldToJson(field));
    Json players = Json::array();
    for (const PlayerData& player : level.Players)
        players.push_back(PlayerToJson(player));
    Json targets = Json::array();
    for (const PlayerData& target : level.PlayerTargets)
        targets.push_back(PlayerToJson(target));

    Json root = Json::object();
    // Both readers look for exactly these names. A list under another name would be skipped as an
    // unknown key and read back as empty, without an error.
    root["Fields"] = std::move(fields);
    root["Players"] = std::move(players);
    root["PlayerTargets"] = std::move(targets);
    return root.dump();
}

LevelData LevelSerializer::ParseLevel(const std::string& text, const std::string& source)
{
    // An empty result is no verdict on the text: the scanner also gives up on valid JSON that it
    // does not follow, such as an escape in a string under an unknown key. The document reader
    // then decides.
    if (std::optional<LevelData> level = LevelTextScanner::Scan(text))
        return std::move(*level);
    return ParseLevelDocument(text, source);
}

LevelData LevelSerializer::ParseLevelDocument(const std::string& text, const std::string& source)
{
    return Reader(source).Read(text);
}

// The reasons are written to follow the quoted name in a sentence, as CheckLevelName puts them
// together.
std::optional<std::string> LevelSerializer::LevelNameProblem(std::string_view levelName)
{
    // Must stay first, because front() needs at least one character.
    if (levelName.empty())
        return "is empty";
    // The loop below would refuse these too, but only as holding a separator; testing here gives
    // the more exact reason.
    if (levelName.front() == '/' || levelName.front() == '\\')
        return "is an absolute path";
    for (const char c : levelName)
    {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            return "holds a path separator";
        if (u < 0x20 || u == 0x7f)
            return "holds a control character";
        // The colon in this set also rules out drive prefixes such as "C:".
        if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return std::string("holds the character '") + c + "', which file names may not hold";
    }
    // Refused anywhere in the name, so "a..b" is turned down as well as "..".
    if (levelName.find("..") != std::string_view::npos)
        return "holds \"..\"";
    return std::nullopt;
}

void LevelSerializer::CheckLevelName(std::string_view levelName)
{
    // The name may be refused for the very characters it holds, so it is escaped before it goes
    // into the message.
    if (const auto problem = LevelNameProblem(levelName))
        throw std::invalid_argument("level name \"" + Printable(levelName) + "\": " + *problem);
}

std::filesystem::path LevelSerializer::LevelFilePath(const std::string& levelName) const
{
    // LoadLevel and WriteLevel both get their path here, which makes this the one place where the
    // name check guards the disk.
    CheckLevelName(levelName);
    // The ending is appended, not substituted, so a level named "a.b" is kept as "a.b.txt".
    return FolderOnDisk() / (levelName + ".txt");
}

void LevelSerializer::SerializeLevel(const std::vector<const ISlot*>& slots,
                                     const std::string& levelName) const
{
    WriteLevel(LevelFromSlots(slots), levelName);
}

void LevelSerializer::WriteLevel(const LevelData& level, const std::string& levelName) const
{
    // The path and the text are made before the folder is, so a refused name throws with nothing
    // created on disk.
    const std::filesystem::path file = LevelFilePath(levelName);
    const std::string text = ToText(level);
    std::filesystem::create_directories(FolderOnDisk());
    // What a save that was killed part-way left in the folder goes now.
    Engine::Files::RemoveStaleTemporariesIn(FolderOnDisk());
    Engine::Files::WriteTextAtomic(file, text);
}

LevelData LevelSerializer::LoadLevel(const std::string& levelName) const
{
    const std::filesystem::path file = LevelFilePath(levelName);
    // The limit is handed to the file read as well, and the full path becomes the source that
    // starts any parse error.
    return ParseLevel(Engine::Files::ReadText(file, LevelLimits::MaxTextBytes), file.string());
}

LevelData LevelSerializer::DeserializeLevel(const Engine::TextResource& resource) const
{
    return ParseLevel(resource.Text, resource.Name);
}

} // namespace Ostrin::Glidepot::Creator
