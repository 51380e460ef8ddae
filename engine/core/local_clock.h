// The local time of day, as the game may read it: the system clock unless a test or a headless run sets
// a source of its own.
#pragma once

#include "engine/core/runtime.h"

#include <chrono>
#include <ctime>
#include <functional>

namespace Engine
{

struct TimeOfDay
{
    int Hour = 0;        // 0 to 23
    int Minute = 0;      // 0 to 59
    int Second = 0;      // 0 to 59
    int Millisecond = 0; // 0 to 999
};

class LocalClock : public RuntimeService
{
public:
    explicit LocalClock(Runtime&) {}
    static LocalClock& Of(Runtime& runtime) { return runtime.Service<LocalClock>(); }

    // Null: the system clock again.
    void SetSource(std::function<TimeOfDay()> source) { m_Source = std::move(source); }
    TimeOfDay Now() const { return m_Source ? m_Source() : SystemNow(); }

    static TimeOfDay SystemNow()
    {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms)};
    }

private:
    std::function<TimeOfDay()> m_Source;
};

} // namespace Engine
