#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The application going to the background and coming back, as the platform reports it. Listeners run
// on the main thread in the order added; the program (or a test) reports the changes.
class AppPause {
public:
    // Called with true when the app is paused and false when it resumes.
    using Listener = std::function<void(bool paused)>;

    static uint64_t AddListener(Listener listener);
    static void RemoveListener(uint64_t id);
    // Tells the listeners, unless the app is already in that state.
    static void SetPaused(bool paused);
    static bool IsPaused();
    // Forgets the listeners and the state.
    static void Reset();
};

}  // namespace engine
