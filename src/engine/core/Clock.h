#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;
// 100 ns ticks since 0001-01-01 00:00:00 UTC, the device clock's persisted form.
using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

inline int64_t ToTicks(SystemTime time) {
    return kUnixEpochTicks + std::chrono::floor<TickDuration>(time.time_since_epoch()).count();
}
// The device clock spans about 292 years either side of 1970; ticks outside it throw std::out_of_range.
inline SystemTime FromTicks(int64_t ticks) {
    constexpr int64_t kLimit = std::chrono::duration_cast<TickDuration>(SystemTime::duration::max()).count();
    if (ticks < kUnixEpochTicks - kLimit || ticks > kUnixEpochTicks + kLimit) {
        throw std::out_of_range("ticks outside the device clock's range");
    }
    return SystemTime(
        std::chrono::duration_cast<SystemTime::duration>(TickDuration(ticks - kUnixEpochTicks)));
}

// Where the engine reads time: a monotonic clock for frame timing and the device's UTC clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Called at the start of every frame, before the frame's time is read.
    virtual void OnFrameStart() {}
    // Seconds since the clock started; never goes back.
    virtual double MonotonicSeconds() const = 0;
    virtual SystemTime UtcNow() const = 0;
};

}  // namespace engine
