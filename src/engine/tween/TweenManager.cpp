/*
 * Keeps the tweens it is given and, once a frame, moves those no sequence owns by that frame's
 * delta. The first call of Instance hooks Advance into the frame and a cleanup into the engine's
 * reset. A kill only marks a tween; it leaves the list at the end of Advance.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager::TweenManager() {
    Engine& engine = Engine::Instance();
    engine.InstallSystem(FrameSystem::Tweens, [this] { Advance(); });
    engine.AddResetHook([this] {
        auto tweens = std::move(_tweens);
        _tweens.clear();
        // Set directly rather than through Kill, so a reset wakes no waiters and runs no
        // completions.
        for (auto& tween : tweens) tween->state = detail::TweenCore::State::Killed;
    });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    _tweens.push_back(std::move(tween));
}

int TweenManager::KillAll(const void* target, bool complete) {
    // Copied: a completion may start or kill tweens.
    auto tweens = _tweens;
    int killed = 0;
    for (auto& tween : tweens) {
        // Members already killed along with their sequence are skipped here and not counted.
        if (tween->target != target || !tween->IsActive()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Advance() {
    Time& time = Engine::Instance().GetTime();
    const double scaled = time.DeltaTime();
    const double unscaled = time.UnscaledDeltaTime();
    // Tweens started during this pass first move in the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, as a callback may start a tween and make the list reallocate.
        std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        if (tween->owned || !tween->IsActive()) continue;
        tween->elapsed += tween->unscaledTime ? unscaled : scaled;
        try {
            tween->GoTo(tween->elapsed);
        } catch (...) {
            // Changes nothing when the throw came from onComplete, as the tween is Completed by
            // then.
            tween->Kill(false);
            Engine::Instance().ReportException(std::current_exception());
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsActive(); });
}

}  // namespace engine
