/*
 * Builds a nickname step by step in one string: base name, case, frame, letter swaps, then length.
 * Awake fills the swap table from HaxorChanges and sets the instance, so a later edit of that list
 * changes nothing until Awake runs again. GenerateNickname reseeds the shared generator on each
 * call, so draws made elsewhere afterwards follow from that seed too. For a given seed the order
 * of the draws decides the name.
 */
#include "game/tools/nickname_generator.h"

#include "engine/core/game_object.h"
#include "engine/core/local_clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

#include <cctype>

// In a HaxorChanges entry the character at index 0 is replaced by the one at index 2; what
// follows, such as the comma, is ignored.
NicknameGenerator::NicknameGenerator()
    : SingleNames{"Autobahn", "November",    "Matrix",     "Ticket",    "Shogun",  "Victory", "Kenobi",
                  "Master",   "Runner",      "Flash",      "Hercules",  "Joker",   "Hobbit",  "Mustang",
                  "Trinity",  "GingerSpice", "Blackberry", "CandyCane", "Unicorn", "Shenzen", "Protoss"},
      ShortPrefixes{"Bison", "Da",    "Tough", "Jam",  "Mega",  "Extr", "Tiger", "Air",   "Last", "Arm",
                    "Chef",  "Tree",  "Ace",   "City", "Ninja", "Onyx", "Titan", "Turbo", "Wise", "Venus",
                    "Earth", "Astro", "Go",    "Fire", "Sun",   "Aqua", "LvL",   "AFK",   "Iron", "King",
                    "Moon",  "Mr",    "Dr",    "Out",  "Mono",  "EX",   "Jade",  "Whim",  "OoO",  "Woo",
                    "Zero",  "One",   "Color", "red",  "true",  "only", "re",    "un"},
      ShortSuffixes{"Andy", "Dir",  "Tix",    "Jon",  "Raw",  "Elvis", "Size",  "tula",
                    "Mode", "Flea", "Bear",   "man",  "Bolt", "Agent", "Blaze", "Blade",
                    "ter",  "Heat", "Shadow", "Code", "Maze", "Beat",  "logy",  "less",
                    "wise", "Win",  "Tron",   "Can",  "Ball", "bro",   "Grown", "Borg"},
      NameDeformers{"*3x65", "*360",  "*255", "*256",  "*64",   "*5",    "*15",   "*16",
                    "*-0",   "*-999", "*279", "*2004", "*2010", "I_*_I", "X_*_X", "*Z",
                    "*X",    "*6017", "*_II", "*_CY",  "*2",    "x*",    "o*o",   "0*"},
      HaxorChanges{"a>4,", "b>8,", "e>3,", "g>6,", "h>#,", "i>1,", "k>X,", "o>0,", "s>5,", "y>j,", "z>2"}
{
}

NicknameGenerator::~NicknameGenerator()
{
    // A newer generator's Awake may have taken the pointer over, and destroying the older one must
    // not clear it.
    if (s_Instance == this)
        s_Instance = nullptr;
}

void NicknameGenerator::Awake()
{
    Initialize();
    s_Instance = this;
}

void NicknameGenerator::Initialize()
{
    // The length check keeps index 2 in range. If a letter is listed twice, its last entry wins.
    for (const std::string& change : HaxorChanges)
        if (change.size() >= 3)
            m_HaxorLetterToChar[change[0]] = change[2];
}

std::string NicknameGenerator::GenerateNickname()
{
    Engine::Runtime& runtime = Object().GetScene().GetRuntime();
    Engine::Random& random = Engine::Random::Of(runtime);
    // The upper bound is exclusive, so 0 percent never succeeds and 100 always does.
    auto below = [&random](std::int32_t percent) { return random.Range(0, 100) < percent; };
    auto pick = [&random](const std::vector<std::string>& list) -> std::string
    {
        // The index is drawn before the check for an empty list, which yields an empty string and
        // leaves the index unused.
        const auto index = random.Range(0, static_cast<std::int32_t>(list.size()));
        return list.empty() ? std::string() : list[static_cast<std::size_t>(index)];
    };

    // 1. Seed: wrapping 32-bit arithmetic, done unsigned.
    const Engine::TimeOfDay now = Engine::LocalClock::Of(runtime).Now();
    const auto r0 = static_cast<std::uint32_t>(random.Range(0, 1000));
    // At 500 ms, 30 s, hour 12, counter 0 and r0 = 7 this is 1500 + 300330 + 4500 + 0 + 72359 =
    // 378689. The counter shifts the seed between calls made within the same millisecond.
    const std::uint32_t seed = 3u * static_cast<std::uint32_t>(now.Millisecond) +
                               10011u * static_cast<std::uint32_t>(now.Second) +
                               375u * static_cast<std::uint32_t>(now.Hour) +
                               191u * static_cast<std::uint32_t>(m_GeneratedRandoms) + 10337u * r0;
    random.InitState(static_cast<std::int32_t>(seed));
    ++m_GeneratedRandoms;

    // 2. Base name.
    std::string name;
    // One draw settles the kind of name. With the defaults, 0 to 9 gives a single name, 10 to 24 a
    // prefix alone, 25 to 99 a prefix and a suffix.
    const std::int32_t d = random.Range(0, 100);
    if (d < SingleLongNameProb)
        name = pick(SingleNames);
    else
    {
        name = pick(ShortPrefixes);
        if (d >= SingleLongNameProb + SingleShortNameProb)
            name += pick(ShortSuffixes);
    }

    // 3. Case.
    auto convert = [&name](int (*to)(int))
    {
        // The cast to unsigned char is needed because the C case functions are undefined for
        // negative values other than EOF.
        for (char& c : name)
            c = static_cast<char>(to(static_cast<unsigned char>(c)));
    };
    // The upper-case draw happens only when the lower-case one fails: by default 25% of the
    // remaining 60%, so 15% of names.
    if (below(LowercaseOnlyProb))
        convert(std::tolower);
    else if (below(UppercaseOnlyProb))
        convert(std::toupper);

    // 4. Decoration.
    if (below(DeformerProb))
    {
        std::string framed;
        for (const char c : pick(NameDeformers))
            framed += c == '*' ? name : std::string(1, c);
        // A frame that makes the name too long is dropped whole, not cut: "Blackberry" in "*360"
        // would take 13 characters, over the default 11, and stays bare.
        if (static_cast<std::int32_t>(framed.size()) <= MaxOutputLength)
            name = framed;
    }

    // 5. Swaps: a draw for every character.
    for (char& c : name)
    {
        // Drawn before the lookup, so characters without a swap use a draw as well. The default
        // table has lower-case keys only, so capitals pass unchanged.
        const bool swap = below(HaxorPerLetterProb);
        if (auto it = m_HaxorLetterToChar.find(c); swap && it != m_HaxorLetterToChar.end())
            c = it->second;
    }

    // 6 and 7. Length.
    while (static_cast<std::int32_t>(name.size()) < MinOutputLength)
        name += static_cast<char>('0' + random.Range(0, 10));
    // Cutting comes after padding, so the maximum wins if it is below the minimum. A negative
    // maximum means no cut.
    if (MaxOutputLength >= 0 && static_cast<std::int32_t>(name.size()) > MaxOutputLength)
        name.resize(static_cast<std::size_t>(MaxOutputLength));
    return name;
}
