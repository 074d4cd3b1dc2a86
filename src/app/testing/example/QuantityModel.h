#pragma once

#include <algorithm>
#include <cstdint>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"

// The example screen of the screen pattern (README, "How a screen is built"): a dialog that picks how
// many of something to take, from 1 to a limit. The model holds the count and its rules and publishes
// what the view shows; it knows no UI element, so its tests need no frames.
class QuantityModel : public BaseModel {
public:
    // The largest count, at least 1; the opener sets it before the first frame.
    void SetLimit(int32_t limit) { _limit = std::max(1, limit); }

    engine::Observable<int32_t> Count() const { return _count.AsObservable(); }
    engine::Observable<bool> CanIncrease() const { return _canIncrease.AsObservable(); }
    engine::Observable<bool> CanDecrease() const { return _canDecrease.AsObservable(); }
    int32_t Value() const { return _count.Value(); }

    void Init() override { Set(1); }
    void Increase() { Set(_count.Value() + 1); }
    void Decrease() { Set(_count.Value() - 1); }

private:
    void Set(int32_t count) {
        _count.SetValue(std::clamp(count, 1, _limit));
        _canIncrease.SetValue(_count.Value() < _limit);
        _canDecrease.SetValue(_count.Value() > 1);
    }

    int32_t _limit = 1;
    engine::ReactiveProperty<int32_t> _count{0};
    engine::ReactiveProperty<bool> _canIncrease{false};
    engine::ReactiveProperty<bool> _canDecrease{false};
};
