#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control that publishes a click when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Observable<Unit> OnClick() const { return _onClick.AsObservable(); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Subject<Unit> _onClick;
};

}  // namespace engine
