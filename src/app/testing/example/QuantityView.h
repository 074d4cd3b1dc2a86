/*
 * Holds the dialog's label and buttons, exposes clicks as observables and displays the state it is
 * told. The presenter joins both directions: clicks go to the model, and the count and the two
 * flags it publishes come back through the setters. No rule about the count is kept here.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The example screen's view: it shows the count it is given and forwards the four buttons. The template's
// builder hands it its parts.
class QuantityView : public BaseView {
public:
    // The methods below use these references without a check, so the builder must fill all five
    // before it creates the view.
    struct Parts {
        engine::Ref<engine::Text> count;
        engine::Ref<engine::Button> plus;
        engine::Ref<engine::Button> minus;
        engine::Ref<engine::Button> ok;
        engine::Ref<engine::Button> cancel;
    };

    explicit QuantityView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnPlus() const { return _parts.plus->OnClick(); }
    engine::Observable<engine::Unit> OnMinus() const { return _parts.minus->OnClick(); }
    engine::Observable<engine::Unit> OnOk() const { return _parts.ok->OnClick(); }
    engine::Observable<engine::Unit> OnCancel() const { return _parts.cancel->OnClick(); }

    void ShowCount(int32_t count) { _parts.count->SetText(std::to_string(count)); }
    void SetPlusInteractable(bool interactable) { _parts.plus->SetInteractable(interactable); }
    void SetMinusInteractable(bool interactable) { _parts.minus->SetInteractable(interactable); }

private:
    Parts _parts;
};
