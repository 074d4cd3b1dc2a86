#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens played one after another on one timeline: Append places a tween after everything so far,
// Join alongside the last appended one, AppendInterval leaves a gap and AppendCallback runs a callback
// at that point. The members are played by the sequence (each on its own ease, delay and loops; none
// may loop without end), so add them right after making them, before the first frame moves them.
// A sequence plays once; killing it kills its members that have not ended.
class Sequence : public Tween {
public:
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
