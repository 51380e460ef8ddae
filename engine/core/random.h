// The engine's shared random generator: one per runtime, reseeded by whoever needs a repeatable run (the
// nickname generator reseeds it from the time of day on purpose). Every user after a reseed continues
// from the new state.
#pragma once

#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>

namespace Engine
{

class Random : public RuntimeService
{
public:
    explicit Random(Runtime&) : m_Engine(1u) {}
    static Random& Of(Runtime& runtime) { return runtime.Service<Random>(); }

    void InitState(std::int32_t seed)
    {
        m_LastSeed = seed;
        m_Engine.seed(static_cast<std::uint32_t>(seed));
    }
    std::int32_t LastSeed() const { return m_LastSeed; }
    // A whole number r with min <= r < max; min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max)
    {
        if (max <= min)
            return min;
        if (!m_Scripted.empty())
        {
            const std::int32_t r = m_Scripted.front();
            m_Scripted.pop_front();
            return std::clamp(r, min, max - 1);
        }
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Next() % span));
    }
    // A float with min <= r <= max, both ends included.
    float Range(float min, float max)
    {
        const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
        return static_cast<float>(min + (max - min) * unit);
    }

    // Tests: the next whole-number draws are these values (each clamped into its range), whatever the
    // seed; the generator takes over again when they are used up.
    void Script(std::deque<std::int32_t> draws) { m_Scripted = std::move(draws); }
    std::size_t ScriptedLeft() const { return m_Scripted.size(); }

private:
    std::uint64_t Next() { return m_Engine(); }

    std::mt19937_64 m_Engine;
    std::deque<std::int32_t> m_Scripted;
    std::int32_t m_LastSeed = 1;
};

} // namespace Engine
