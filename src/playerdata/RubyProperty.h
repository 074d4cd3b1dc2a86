#pragma once

#include <cstdint>
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

// The player's ruby total as the server last reported it. The device never adds or takes rubies itself:
// every gain or cost is settled by the server and arrives as a new total, so the wallet is never stored
// and starts at 0 on every run until a reply sets it. The split into free and paid rubies is not kept.
// Movable, not copyable: observers follow the wallet they subscribed to. Main thread only.
class RubyProperty {
public:
    RubyProperty();
    RubyProperty(RubyProperty&&) noexcept = default;
    RubyProperty& operator=(RubyProperty&&) noexcept = default;
    RubyProperty(const RubyProperty&) = delete;
    RubyProperty& operator=(const RubyProperty&) = delete;

    // Each subscriber gets the current total at once, then every SetRuby, also one that repeats the total.
    engine::Observable<std::int32_t> Total() const;
    std::int32_t GetTotal() const { return _state->totalRuby; }
    void SetRuby(std::int32_t ruby);

    std::int32_t Free() const { return _freeRuby; }
    std::int32_t Paid() const { return _paidRuby; }

private:
    struct State {
        std::int32_t totalRuby = 0;
        engine::Subject<std::int32_t> changes;
    };

    std::int32_t _freeRuby = 0;
    std::int32_t _paidRuby = 0;
    std::shared_ptr<State> _state;
};
