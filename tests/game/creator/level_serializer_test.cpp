// LevelSerializer: the level text both ways, the editor's slots, the level folder and the names it refuses.
#include "engine/storage/json.h"
#include "game/creator/level_serializer.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using Ostrin::Glidepot::Creator::ISlot;
using Ostrin::Glidepot::Creator::LevelSerializer;
using Ostrin::Glidepot::Data::FieldData;
using Ostrin::Glidepot::Data::LevelData;
using Ostrin::Glidepot::Data::PlayerData;
namespace fs = std::filesystem;

namespace
{
// The writer, reader and folder tests all compare against this text. It has no whitespace, the
// lists run Fields, Players, PlayerTargets, and a record runs Id, X, Y, so any change of layout or
// key order in the writer shows up as a failed comparison.
const std::string s_Example = R"({"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0}],"Players":[{"Id":1,"X":-1,"Y":0}],)"
                              R"("PlayerTargets":[{"Id":1,"X":0,"Y":0}]})";
// All three lists are written even when they hold nothing, although the reader also takes a text
// that leaves them out.
const std::string s_Empty = R"({"Fields":[],"Players":[],"PlayerTargets":[]})";

// A slot with fixed answers, so a test can describe a board as a table of values. An id of 0 means
// that the cell has no ball or no target.
struct TestSlot : ISlot
{
    bool FieldExist = false;
    std::int32_t PlayerId = 0;
    std::int32_t TargetPlayerId = 0;
    // The cell is taken from x and z, with z becoming the level's Y: (-2, 0, 4) is X -2, Y 4. The
    // height y plays no part.
    glm::vec3 Position{0.0f};

    TestSlot(bool field, std::int32_t player, std::int32_t target, glm::vec3 position)
        : FieldExist(field), PlayerId(player), TargetPlayerId(target), Position(position)
    {
    }
    bool GetFieldExist() const override { return FieldExist; }
    std::int32_t GetPlayerId() const override { return PlayerId; }
    std::int32_t GetTargetPlayerId() const override { return TargetPlayerId; }
    glm::vec3 GetWorldPosition() const override { return Position; }
};

// The result points into the caller's vector. That vector must outlive the view and must not grow
// meanwhile, which is why the tests keep their slots in named locals.
std::vector<const ISlot*> View(const std::vector<TestSlot>& slots)
{
    std::vector<const ISlot*> view;
    for (const TestSlot& slot : slots)
        view.push_back(&slot);
    return view;
}

// A fresh folder per test, removed afterwards.
struct LevelFolderTest : ::testing::Test
{
    fs::path Base;
    // The process id keeps parallel test runs apart, and the counter keeps the tests within one
    // process apart.
    LevelFolderTest()
    {
        static std::atomic<int> counter{0};
        Base = fs::temp_directory_path() /
               ("glidepot-serializer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind. Afterwards Base
        // exists but is empty, which the tests rely on when they check whether "Assets" was
        // created.
        fs::remove_all(Base);
        fs::create_directories(Base);
    }
    ~LevelFolderTest() override { fs::remove_all(Base); }

    // The path is spelled out here instead of asking the serializer, so the tests check
    // independently where files end up.
    fs::path LevelFolder() const { return Base / "Assets" / "Glidepot" / "LevelData"; }
    // Binary mode keeps the bytes as stored, so a changed line ending would be noticed. A file
    // that cannot be opened reads as an empty text.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Gives the message of the DataError that parsing throws. A text that parses gives "(no error)",
// which fails the callers' prefix check and appears in their output; an exception of another type
// passes through and fails the test.
std::string ErrorOf(const std::string& text, const std::string& source = "lvl")
{
    try
    {
        LevelSerializer::ParseLevel(text, source);
    }
    catch (const Engine::DataError& e)
    {
        return e.what();
    }
    return "(no error)";
}
} // namespace

TEST(LevelSerializerTest, FolderPathIsTheEditorsLevelFolder)
{
    // Without a root the path stays relative. The folder name ends in a slash, and the name gets
    // ".txt" appended.
    EXPECT_EQ(LevelSerializer().folderPath, "Assets/Glidepot/LevelData/");
    EXPECT_EQ(LevelSerializer().LevelFilePath("level01"), fs::path("Assets/Glidepot/LevelData/level01.txt"));
}

TEST(LevelSerializerTest, WritesTheExampleExactly)
{
    LevelData level;
    level.Fields = {FieldData(-1, 0), FieldData(0, 0)};
    level.Players = {PlayerData(1, -1, 0)};
    level.PlayerTargets = {PlayerData(1, 0, 0)};
    EXPECT_EQ(LevelSerializer::ToText(level), s_Example);
    EXPECT_EQ(LevelSerializer::ToText(LevelData{}), s_Empty);
}

TEST(LevelSerializerTest, WritesExtremeValuesAsDecimalIntegers)
{
    LevelData level;
    // The smallest 32-bit value is written as a subtraction because 2147483648 by itself does not
    // fit an int. The writer applies no bound: the reader would refuse this text, since it stops
    // at 1000000 either way.
    level.Players = {PlayerData(2147483647, -2147483647 - 1, 0)};
    EXPECT_EQ(LevelSerializer::ToText(level),
              R"({"Fields":[],"Players":[{"Id":2147483647,"X":-2147483648,"Y":0}],"PlayerTargets":[]})");
}

TEST(LevelSerializerTest, ReadsTheExampleWithoutLoweringIds)
{
    const LevelData level = LevelSerializer::ParseLevel(s_Example, "example");
    ASSERT_EQ(level.Fields.size(), 2u);
    EXPECT_EQ(level.Fields[0], FieldData(-1, 0));
    EXPECT_EQ(level.Fields[1], FieldData(0, 0));
    ASSERT_EQ(level.Players.size(), 1u);
    EXPECT_EQ(level.Players[0], PlayerData(1, -1, 0));
    ASSERT_EQ(level.PlayerTargets.size(), 1u);
    EXPECT_EQ(level.PlayerTargets[0], PlayerData(1, 0, 0));
    // Reading and writing again must give the same bytes, so ids, order and signs all survive the
    // round trip.
    EXPECT_EQ(LevelSerializer::ToText(level), s_Example);
}

TEST(LevelSerializerTest, ReaderIsLenientAboutLayoutOrderUnknownKeysAndAbsentLists)
{
    // Unknown keys are skipped both beside the lists and inside a record, a list that is absent
    // becomes empty, and -0 counts as the integer 0.
    const struct
    {
        const char* Text;
        LevelData Expected;
    } cases[] = {
        {" {\n \"Fields\" : [ { \"Y\" : 3 , \"X\" : -2 } ] ,\t\"Players\":[],\"PlayerTargets\":[]}\n",
         {{FieldData(-2, 3)}, {}, {}}},
        {R"({"PlayerTargets":[{"Y":1,"X":2,"Id":4}],"Players":[{"X":0,"Id":4,"Y":0}],"Fields":[]})",
         {{}, {PlayerData(4, 0, 0)}, {PlayerData(4, 2, 1)}}},
        {R"({"Name":"x","Fields":[{"X":1,"Y":2,"Colour":"red"}],"Extra":{"a":[1,2]}})",
         {{FieldData(1, 2)}, {}, {}}},
        {"{}", {}},
        {R"({"Players":[{"Id":1,"X":0,"Y":0}]})", {{}, {PlayerData(1, 0, 0)}, {}}},
        {R"({"Fields":[{"X":-0,"Y":0}]})", {{FieldData(0, 0)}, {}, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelSerializer::ParseLevel(c.Text, "lenient"), c.Expected) << c.Text;
}

TEST(LevelSerializerTest, ReaderRefusesTextThatIsNotALevelAndSaysWhy)
{
    // Integers are judged by how they are written, not only by value: 1.0 is refused although it
    // is whole, and the message quotes it as it stood. 2147483648 and -2147483649 lie one step
    // outside the 32-bit range on either side.
    const struct
    {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"", "not valid JSON"},
        {R"({"Fields":[)", "not valid JSON"},
        {"Fields: []", "not valid JSON"},
        {"[]", "is a JSON array, not an object"},
        {"42", "is a JSON number, not an object"},
        {R"({"Fields":{}})", "\"Fields\" is a JSON object, not an array"},
        {R"({"Players":null})", "\"Players\" is a JSON null, not an array"},
        {R"({"PlayerTargets":"none"})", "\"PlayerTargets\" is a JSON string, not an array"},
        {R"({"Fields":[{"X":1,"Y":1},7]})", "element 1 of \"Fields\" is a JSON number, not an object"},
        {R"({"Fields":[{"X":1}]})", "element 0 of \"Fields\" has no \"Y\""},
        {R"({"Players":[{"X":1,"Y":1}]})", "element 0 of \"Players\" has no \"Id\""},
        {R"({"Fields":[{"X":1.5,"Y":0}]})", "\"X\" is 1.5, not a 32-bit integer"},
        {R"({"Fields":[{"X":1.0,"Y":0}]})", "\"X\" is 1.0, not a 32-bit integer"},
        {R"({"Fields":[{"X":"1","Y":0}]})", "\"X\" is \"1\", not a 32-bit integer"},
        {R"({"Fields":[{"X":true,"Y":0}]})", "\"X\" is true, not a 32-bit integer"},
        {R"({"Fields":[{"X":0,"Y":2147483648}]})", "\"Y\" is 2147483648, not a 32-bit integer"},
        {R"({"Fields":[{"X":-2147483649,"Y":0}]})", "\"X\" is -2147483649, not a 32-bit integer"},
        {R"({"PlayerTargets":[{"Id":18446744073709551615,"X":0,"Y":0}]})", "\"Id\" is 18446744073709551615"},
        {R"({"Players":[{"Id":1,"X":0,"Y":0},{"Id":null,"X":0,"Y":0}]})",
         "element 1 of \"Players\": \"Id\" is null, not a 32-bit integer"},
    };
    for (const auto& c : cases)
    {
        const std::string error = ErrorOf(c.Text, "level07");
        // Searching backwards from position 0 can only match at the start, so this demands that
        // the message begins with the source name.
        EXPECT_EQ(error.rfind("level07: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Text << " -> " << error;
    }
}

TEST(LevelSerializerTest, ReaderAcceptsCoordinatesAndIdsUpToTheirBound)
{
    // The bound is inclusive on both sides and holds for ids as well as coordinates.
    const LevelData level = LevelSerializer::ParseLevel(
        R"({"Fields":[{"X":1000000,"Y":-1000000}],"Players":[{"Id":-1000000,"X":-1000000,"Y":1000000}]})",
        "range");
    EXPECT_EQ(level.Fields, std::vector<FieldData>{FieldData(1000000, -1000000)});
    EXPECT_EQ(level.Players, std::vector<PlayerData>{PlayerData(-1000000, -1000000, 1000000)});
}

TEST(LevelSerializerTest, ReaderRefusesLevelsBeyondWhatABoardHoldsAndNamesTheFile)
{
    // Builds a level with one list that repeats an element, with a comma before each but the
    // first: two elements {} under "Fields" give {"Fields":[{},{}]}.
    auto many = [](const char* list, int count, const char* element)
    {
        std::string text = std::string("{\"") + list + "\":[";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string(element);
        return text + "]}";
    };
    // Values such as 2147483647 are valid 32-bit integers, so they get the message about the bound
    // and not the one about the type. The unclosed run of brackets must report its depth, not bad
    // JSON, so nesting has to be checked while reading. The padded text is 5 * 1048576 = 5242880
    // spaces plus 10 characters around them, and is refused for its size although its key would be
    // ignored.
    const struct
    {
        std::string Text;
        std::string Reason;
    } cases[] = {
        {R"({"Fields":[{"X":1000001,"Y":0}]})",
         "element 0 of \"Fields\": \"X\" is 1000001, beyond the bound"},
        {R"({"Fields":[{"X":0,"Y":-1000001}]})", "\"Y\" is -1000001, beyond the bound of 1000000"},
        {R"({"Players":[{"Id":-2147483648,"X":0,"Y":0}]})", "\"Id\" is -2147483648, beyond the bound"},
        {R"({"PlayerTargets":[{"Id":1,"X":2147483647,"Y":0}]})", "\"X\" is 2147483647, beyond the bound"},
        {many("Fields", 10001, R"({"X":0,"Y":0})"),
         "\"Fields\" holds 10001 entries; a level holds at most 10000"},
        {many("Players", 10001, R"({"Id":1,"X":0,"Y":0})"), "\"Players\" holds 10001 entries"},
        {many("PlayerTargets", 20000, R"({"Id":1,"X":0,"Y":0})"), "\"PlayerTargets\" holds 20000 entries"},
        {"{\"Fields\":[{\"X\":0,\"Y\":" + std::string(90000, '[') + std::string(90000, ']') + "}]}",
         "nested deeper than 64 levels"},
        {"{\"Fields\":[{\"X\":0,\"Y\":" + std::string(90000, '['), "nested deeper than 64 levels"},
        {"{\"Pad\":\"" + std::string(5u << 20, ' ') + "\"}",
         "the text is 5242890 bytes; a level text holds at most 4194304"},
    };
    for (const auto& c : cases)
    {
        const std::string error = ErrorOf(c.Text, "levels/big.txt");
        // The output is cut short because a case's text can run to megabytes.
        EXPECT_EQ(error.rfind("levels/big.txt: ", 0), 0u) << error.substr(0, 200);
        EXPECT_NE(error.find(c.Reason), std::string::npos)
            << c.Text.substr(0, 80) << " -> " << error.substr(0, 200);
    }
    // Exactly 10000 entries still pass; 10001 is the first count refused.
    EXPECT_EQ(LevelSerializer::ParseLevel(many("Fields", 10000, R"({"X":0,"Y":0})"), "full").Fields.size(),
              10000u);
}

TEST(LevelSerializerTest, DeserializeLevelNamesTheResourceInErrors)
{
    const LevelSerializer serializer;
    // The resource is a name with its text. The name serves the error messages only, so the same
    // text read under another name gives an equal level.
    EXPECT_EQ(serializer.DeserializeLevel({"level01", s_Example}),
              LevelSerializer::ParseLevel(s_Example, ""));
    try
    {
        serializer.DeserializeLevel({"level09", "{\"Fields\":5}"});
        FAIL() << "no error";
    }
    catch (const Engine::DataError& e)
    {
        // The whole message is compared here, so nothing may stand before the resource name or
        // after the reason.
        EXPECT_EQ(std::string(e.what()), "level09: \"Fields\" is a JSON number, not an array");
    }
}

TEST(LevelSerializerTest, SlotsBecomeFieldsBallsAndTargetsInSlotOrder)
{
    // One slot can yield up to three records: a field, a ball and a target. In the fourth, (0.4,
    // 1.6) rounds to cell (0, 2); in the fifth, 2.5 goes to 2 and 0.5 to 0, where rounding halves
    // up would give (3, 1).
    const std::vector<TestSlot> slots = {
        {true, 3, 0, glm::vec3(-2.0f, 0.0f, 4.0f)},
        {false, 2, 5, glm::vec3(-2.0f, 0.0f, 5.0f)}, // not a floor cell: contributes nothing
        {true, 0, 0, glm::vec3(-1.0f, 0.0f, -1.0f)},
        {true, 0, 3, glm::vec3(0.4f, 0.3f, 1.6f)}, // read back as the nearest cell
        {true, 1, 1, glm::vec3(2.5f, 0.0f, 0.5f)}, // halves round to even; both records kept
    };
    const LevelData level = LevelSerializer::LevelFromSlots(View(slots));
    EXPECT_EQ(level.Fields, (std::vector<FieldData>{FieldData(-2, 4), FieldData(-1, -1), FieldData(0, 2),
                                                    FieldData(2, 0)}));
    EXPECT_EQ(level.Players, (std::vector<PlayerData>{PlayerData(3, -2, 4), PlayerData(1, 2, 0)}));
    EXPECT_EQ(level.PlayerTargets, (std::vector<PlayerData>{PlayerData(3, 0, 2), PlayerData(1, 2, 0)}));
    EXPECT_EQ(LevelSerializer::ToText(LevelSerializer::LevelFromSlots({&slots[0]})),
              R"({"Fields":[{"X":-2,"Y":4}],"Players":[{"Id":3,"X":-2,"Y":4}],"PlayerTargets":[]})");
}

TEST(LevelSerializerTest, NoFloorCellsGiveTheEmptyLevel)
{
    // Ids on a cell without a floor are dropped together with the cell, so no ball or target can
    // end up outside the fields.
    const std::vector<TestSlot> slots = {{false, 1, 0, glm::vec3(0.0f)}, {false, 0, 2, glm::vec3(1.0f)}};
    EXPECT_EQ(LevelSerializer::ToText(LevelSerializer::LevelFromSlots(View(slots))), s_Empty);
    // A null entry is skipped in the same way as a cell without a floor.
    EXPECT_EQ(LevelSerializer::ToText(LevelSerializer::LevelFromSlots({nullptr})), s_Empty);
}

TEST_F(LevelFolderTest, SaveCreatesTheMissingFolderAndLoadReadsItBack)
{
    // These two slots describe the example level: ball 1 on (-1, 0) and its target on (0, 0).
    const std::vector<TestSlot> slots = {{true, 1, 0, glm::vec3(-1.0f, 0.0f, 0.0f)},
                                         {true, 0, 1, glm::vec3(0.0f, 0.0f, 0.0f)}};
    const LevelSerializer serializer(Base);
    // Constructing the serializer must not create folders; only saving does. If the folder were
    // there already, the rest would prove nothing about creating it.
    ASSERT_FALSE(fs::exists(Base / "Assets"));
    serializer.SerializeLevel(View(slots), "first");
    EXPECT_EQ(Read(LevelFolder() / "first.txt"), s_Example);
    EXPECT_EQ(serializer.LoadLevel("first"), LevelSerializer::ParseLevel(s_Example, ""));
}

TEST_F(LevelFolderTest, SavingTwiceLeavesOneFileWithTheSecondText)
{
    const LevelSerializer serializer(Base);
    const std::vector<TestSlot> first = {{true, 1, 0, glm::vec3(-1.0f, 0.0f, 0.0f)},
                                         {true, 0, 1, glm::vec3(0.0f, 0.0f, 0.0f)}};
    // The second text is shorter than the first, so an overwrite that did not truncate would leave
    // the old tail in the file.
    const std::vector<TestSlot> second = {{false, 0, 0, glm::vec3(0.0f)}};
    serializer.SerializeLevel(View(first), "again");
    serializer.SerializeLevel(View(second), "again");
    std::vector<fs::path> files;
    // Listing the folder also catches a helper file left beside the level, which checking for
    // again.txt alone would miss.
    for (const auto& entry : fs::directory_iterator(LevelFolder()))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"again.txt"});
    EXPECT_EQ(Read(LevelFolder() / "again.txt"), s_Empty);
}

TEST_F(LevelFolderTest, LoadOfAMissingFileThrows)
{
    const LevelSerializer serializer(Base);
    EXPECT_THROW(serializer.LoadLevel("nothing-here"), std::runtime_error);
    // A failed load must leave the disk as it was, without creating the level folder.
    EXPECT_FALSE(fs::exists(Base / "Assets"));
}

TEST_F(LevelFolderTest, LoadOfABadFileNamesTheFile)
{
    fs::create_directories(LevelFolder());
    // The file is written directly because the serializer would not produce a coordinate in
    // quotes. The temporary stream closes at the end of this statement, so the text is on disk
    // before the load.
    std::ofstream(LevelFolder() / "broken.txt") << R"({"Fields":[{"X":1,"Y":"2"}]})";
    try
    {
        LevelSerializer(Base).LoadLevel("broken");
        FAIL() << "no error";
    }
    catch (const Engine::DataError& e)
    {
        const std::string what = e.what();
        // The message is searched and not compared from its start, as the folder in front of the
        // file name may differ from run to run.
        EXPECT_NE(what.find("broken.txt: element 0 of \"Fields\": \"Y\" is \"2\""), std::string::npos)
            << what;
    }
}

TEST_F(LevelFolderTest, UnsafeNamesAreRefusedBeforeTheFileSystemIsTouched)
{
    // Several names break more than one rule, and the expected reason fixes which comes first:
    // "/tmp/evil" is reported as absolute before its separators, and "../evil" for its separator
    // before its "..". The name with a zero byte passes its length of 8, since otherwise the
    // string would end after "nul".
    const struct
    {
        std::string Name;
        const char* Reason;
    } cases[] = {
        {"", "is empty"},
        {"/tmp/evil", "is an absolute path"},
        {"\\evil", "is an absolute path"},
        {"../evil", "holds a path separator"},
        {"sub/level", "holds a path separator"},
        {"sub\\level", "holds a path separator"},
        {"..", "holds \"..\""},
        {"a..b", "holds \"..\""},
        {std::string("nul\0byte", 8), "holds a control character"},
        {"tab\tname", "holds a control character"},
        {"line\nbreak", "holds a control character"},
        {"del\x7f", "holds a control character"},
        {"C:level", "holds the character ':'"},
        {"a<b", "holds the character '<'"},
        {"a>b", "holds the character '>'"},
        {"say\"hi\"", "holds the character '\"'"},
        {"pipe|d", "holds the character '|'"},
        {"what?", "holds the character '?'"},
        {"star*", "holds the character '*'"},
    };
    const LevelSerializer serializer(Base);
    // The slot is a valid one, so a refusal can only come from the name.
    const std::vector<TestSlot> slots = {{true, 0, 0, glm::vec3(0.0f)}};
    for (const auto& c : cases)
    {
        const auto problem = LevelSerializer::LevelNameProblem(c.Name);
        // This must stop the test on failure, because the problem is dereferenced just below.
        ASSERT_TRUE(problem.has_value()) << c.Name;
        EXPECT_NE(problem->find(c.Reason), std::string::npos) << c.Name << " -> " << *problem;
        try
        {
            serializer.SerializeLevel(View(slots), c.Name);
            ADD_FAILURE() << "saved under " << c.Name;
        }
        catch (const std::invalid_argument& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("level name \"", 0), 0u) << what;
            EXPECT_NE(what.find(c.Reason), std::string::npos) << what;
            // The name is quoted in the message, so its control characters must not get there raw:
            // a zero byte would end the C string early and a line break would split the message.
            EXPECT_EQ(what.find('\0'), std::string::npos);
            EXPECT_EQ(what.find('\n'), std::string::npos);
        }
        // A missing file gives a runtime_error, which is an unrelated type, so this shows that the
        // name is refused before any file is looked for.
        EXPECT_THROW(serializer.LoadLevel(c.Name), std::invalid_argument) << c.Name;
    }
    EXPECT_FALSE(fs::exists(Base / "Assets"));
    // A default-constructed iterator is the end iterator, so equality means that Base is still
    // empty after all the refused saves.
    EXPECT_EQ(fs::directory_iterator(Base), fs::directory_iterator());
}

TEST_F(LevelFolderTest, OrdinaryNamesAreUsedUnchanged)
{
    const LevelSerializer serializer(Base);
    const std::vector<TestSlot> slots = {{true, 0, 0, glm::vec3(0.0f)}};
    // Spaces, a single dot, a leading dot and letters outside ASCII are all allowed. The extension
    // is added and never replaces a part of the name: "a.b" is stored as "a.b.txt".
    for (const std::string name : {"level01", "Level 12 - hard", "a.b", ".hidden", "niveau_été", "x"})
    {
        EXPECT_FALSE(LevelSerializer::LevelNameProblem(name).has_value()) << name;
        serializer.SerializeLevel(View(slots), name);
        EXPECT_TRUE(fs::exists(LevelFolder() / (name + ".txt"))) << name;
    }
}
