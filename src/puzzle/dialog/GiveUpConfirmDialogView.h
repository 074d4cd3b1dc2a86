/*
 * Holds the warning's widgets, offers its two button clicks as streams and takes the challenge
 * data to show. It decides nothing: what a click means is settled by whoever subscribes.
 */
#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "app/toolkit/ProgressBar.h"
#include "shop/reward/ItemIcon.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/progression/ChallengeCellData.h"

// The streak warning: the challenge's title, reward and progress, and the back and give-up buttons.
class GiveUpConfirmDialogView : public BaseView {
public:
    // Both buttons must be set, since the click streams dereference them unchecked. The four
    // display parts may be empty, as Init tests each before use.
    struct Parts {
        engine::Ref<engine::Button> giveUpButton;
        engine::Ref<engine::Button> backButton;
        engine::Ref<engine::Text> challengeTitle;
        engine::Ref<ItemIcon> challengeIcon;
        engine::Ref<ProgressBar> challengeProgress;
        engine::Ref<engine::Text> challengeProgressCount;
    };

    explicit GiveUpConfirmDialogView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClickBack() const { return _parts.backButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickGiveup() const { return _parts.giveUpButton->OnClick(); }

    void Init(const ChallengeCellData& data);

private:
    Parts _parts;
};
