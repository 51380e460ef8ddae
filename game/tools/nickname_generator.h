// Random player-style nicknames: a whole name, a prefix, or a prefix and a suffix; lower or upper case
// at times; often framed by a template ("*" stands for the name); letters swapped for look-alikes now and
// then; padded with digits to MinOutputLength and cut to MaxOutputLength.
//
// GenerateNickname makes its draws from the engine's shared generator in a fixed order: r0 (0..999) and a
// reseed from the time of day, the counter and r0; the base-name draw and its picks; the case draws; the
// decoration draw and its pick; one draw per character for the swaps; one digit per padding character.
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NicknameGenerator : public Engine::Component
{
public:
    NicknameGenerator();
    ~NicknameGenerator() override;

    std::int32_t SingleLongNameProb = 10;
    std::int32_t SingleShortNameProb = 15;
    std::int32_t LowercaseOnlyProb = 40;
    std::int32_t UppercaseOnlyProb = 25;
    std::int32_t DeformerProb = 75;
    std::int32_t HaxorPerLetterProb = 8;
    std::int32_t MinOutputLength = 6;
    std::int32_t MaxOutputLength = 11;
    std::vector<std::string> SingleNames;
    std::vector<std::string> ShortPrefixes;
    std::vector<std::string> ShortSuffixes;
    std::vector<std::string> NameDeformers;
    std::vector<std::string> HaxorChanges;

    static NicknameGenerator* Instance() { return s_Instance; }

    std::string GenerateNickname();

    // Initialize, then this generator is the instance.
    void Awake() override;

protected:
    static inline NicknameGenerator* s_Instance = nullptr;
    std::map<char, char> m_HaxorLetterToChar;

private:
    void Initialize();

    std::int32_t m_GeneratedRandoms = 0;
};
