#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// A developer's row that picks a whole number with a slider and hands it on at a button's click.
class DebugValueEdit final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Text> countLabel;
        engine::Ref<engine::Button> doButton;
        engine::Ref<engine::Button> other;
        engine::Ref<engine::Button> reset;
        engine::Ref<engine::Slider> slider;
    };

    explicit DebugValueEdit(Parts parts) : _parts(std::move(parts)) {}

    void SetLabel();
    int32_t Value() const { return _value; }
    // The value at each click of the do button, of the other button; each click of the reset button.
    engine::Observable<int32_t> OnValueChanged() const { return _onValueChanged.AsObservable(); }
    engine::Observable<int32_t> OnValueChanged2() const { return _onValueChanged2.AsObservable(); }
    engine::Observable<engine::Unit> OnResetValue() const { return _onResetValue.AsObservable(); }

protected:
    void Awake() override;

private:
    Parts _parts;
    int32_t _value = 0;
    engine::Subject<int32_t> _onValueChanged;
    engine::Subject<int32_t> _onValueChanged2;
    engine::Subject<engine::Unit> _onResetValue;
};
