#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// Plays every started tween in the frame loop's animation phase; an engine reset kills them all
// without completion. Exceptions from a tween's callbacks go to the engine's reporter and kill it.
class TweenManager {
public:
    static TweenManager& Instance();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    int KillAll(const void* target, bool complete);
    // Tweens still playing, sequences' members included.
    size_t ActiveCount() const;

private:
    TweenManager();

    void Advance();

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

}  // namespace engine
