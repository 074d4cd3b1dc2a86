/*
 * Keeps the total in a shared state, which lets subscriptions follow it through a move.
 */
#include "playerdata/RubyProperty.h"

#include <functional>
#include <utility>

RubyProperty::RubyProperty() : _state(std::make_shared<State>()) {}

engine::Observable<std::int32_t> RubyProperty::Total() const {
    // Captures the state, not this, so the observable stays usable after the wallet moves.
    std::shared_ptr<State> state = _state;
    return engine::Observable<std::int32_t>(
        [state](std::function<void(const std::int32_t&)> onNext, std::function<void()> onCompleted) {
            // Must come before Subscribe, which moves onNext away.
            onNext(state->totalRuby);
            return state->changes.Subscribe(std::move(onNext), std::move(onCompleted));
        });
}

void RubyProperty::SetRuby(std::int32_t ruby) {
    _state->totalRuby = ruby;
    _state->changes.OnNext(ruby);
}
