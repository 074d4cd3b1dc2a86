#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/BaseView.h"
#include "shop/reward/ItemIcon.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIconList.h"

class TimeUpDialogModel;

// The time-up dialog: the items dropped so far, the extend-time booster with the stock, use and give up.
class TimeUpDialogView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> giveUpButton;
        engine::Ref<engine::Button> useItemButton;
        engine::Ref<ItemIconList> iconList;
        // The template's own label; never set here.
        engine::Ref<engine::Text> timeText;
        engine::Ref<ItemIcon> extendTimeIcon;
    };

    explicit TimeUpDialogView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClickGiveUp() const { return _parts.giveUpButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickUseItem() const { return _parts.useItemButton->OnClick(); }

    void Init(const TimeUpDialogModel& model);
    void UpdateCount(std::int32_t count);

private:
    Parts _parts;
};
