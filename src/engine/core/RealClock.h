#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// The program's clock: steady time since construction and the system's UTC clock.
class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double MonotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    SystemTime UtcNow() const override { return std::chrono::system_clock::now(); }

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace engine
