/*
 * Keeps the give-up question's widgets, offers its two clicks as streams and fills the icon list
 * from the model.
 */
#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "shop/reward/ItemIconList.h"

// A declaration is enough for the reference parameter of Init.
class GiveUpDialogModel;

// The give-up question with the items dropped so far, which a give-up loses.
class GiveUpDialogView : public BaseView {
public:
    // Both buttons must be set, as the click streams dereference them; a missing icon list is
    // skipped by Init.
    struct Parts {
        engine::Ref<engine::Button> continueButton;
        engine::Ref<engine::Button> giveUp;
        engine::Ref<ItemIconList> iconList;
    };

    explicit GiveUpDialogView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClickContinue() const { return _parts.continueButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickGiveUp() const { return _parts.giveUp->OnClick(); }

    void Init(const GiveUpDialogModel& model);

private:
    Parts _parts;
};
