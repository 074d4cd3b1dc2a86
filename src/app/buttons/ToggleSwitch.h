#pragma once

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

// An on/off switch drawn as a two-position slider. A press flips it and publishes the new value; the
// owner sets the value it shows with SetValue, which publishes nothing, and saves what it receives.
class ToggleSwitch : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Button> interactButton;
        // 1 on, 0 off.
        engine::Ref<engine::Slider> uiSlider;
    };

    ToggleSwitch() = default;
    explicit ToggleSwitch(Parts parts) : _parts(std::move(parts)) {}

    engine::Observable<bool> OnValueChange() const { return _onValueChange.AsObservable(); }
    void SetValue(bool isActive);
    bool Value() const { return _value; }
    const Parts& GetParts() const { return _parts; }

protected:
    void Start() override;

private:
    Parts _parts;
    bool _value = false;
    engine::Subject<bool> _onValueChange;
};
