#pragma once

#include <cstdint>

// Keeps the scene change's loading overlay up while the scene being entered gets ready: the change fades
// its overlay out only once no hold is left. A scene's presenter takes one when it wakes and lets it go
// when its load is done; a hold also goes with its holder, so that a scene whose start failed, or that is
// gone, never keeps the overlay up. Move-only; main thread only.
class SceneLoadingHold {
public:
    // Holds nothing.
    SceneLoadingHold() = default;
    SceneLoadingHold(SceneLoadingHold&& other) noexcept;
    SceneLoadingHold& operator=(SceneLoadingHold&& other) noexcept;
    SceneLoadingHold(const SceneLoadingHold&) = delete;
    SceneLoadingHold& operator=(const SceneLoadingHold&) = delete;
    ~SceneLoadingHold() { Release(); }

    static SceneLoadingHold Take();
    // Lets the overlay go as far as this hold is concerned; later calls do nothing.
    void Release();
    bool Holds() const;

    // True while any hold is kept.
    static bool AnyHeld() { return _held > 0; }
    // Lets every hold go at once (a maintenance popup stops the scene's load); the holds taken before
    // then release nothing more.
    static void ReleaseAll();

private:
    // The round of ReleaseAll the hold was taken in; 0 for a hold that holds nothing.
    uint64_t _round = 0;

    static inline int _held = 0;
    static inline uint64_t _currentRound = 1;
};
