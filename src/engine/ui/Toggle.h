#pragma once

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a tap flips it. Its graphic (the check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    // Publishes the new value when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Observable<bool> OnValueChanged() const { return _onValueChanged.AsObservable(); }

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Subject<bool> _onValueChanged;
};

}  // namespace engine
