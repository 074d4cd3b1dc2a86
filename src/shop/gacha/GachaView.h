#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "app/toolkit/CountUpText.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/gacha/GachaData.h"

// The gacha screen: the event's name and end, the price of one draw and of six, the player's rubies, and
// its buttons.
class GachaView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> backButton;
        engine::Ref<engine::Button> menuButton;
        engine::Ref<engine::Button> noteInfoButton;
        engine::Ref<engine::Button> percentageButton;
        engine::Ref<engine::Button> gachaDetailButton;
        engine::Ref<engine::Button> movieDrawButton;
        engine::Ref<engine::Button> drawOnceButton;
        engine::Ref<engine::Button> drawMultipleTimesButton;
        engine::Ref<engine::Button> shopButton;
        engine::Ref<engine::Text> gachaTitle;
        engine::Ref<engine::Text> duration;
        engine::Ref<engine::Text> rubyAmountOnce;
        engine::Ref<engine::Text> rubyAmountMultipleTimes;
        // The featured prizes, as the template draws them.
        engine::Ref<engine::Image> srDecoIcon;
        engine::Ref<engine::Image> rDecoIcon;
        engine::Ref<engine::Image> nDecoIcon;
        engine::Ref<CountUpText> rubyAmount;
    };

    explicit GachaView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Fills the screen from the event and shows the rubies held now; they are not followed afterwards.
    void Init(const GachaData& data);

    engine::Observable<engine::Unit> OnClickBack() const { return _parts.backButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickMenu() const { return _parts.menuButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickNoteInfo() const { return _parts.noteInfoButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickPercentage() const { return _parts.percentageButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickGachaDetail() const { return _parts.gachaDetailButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickMovieDraw() const { return _parts.movieDrawButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickDrawOnce() const { return _parts.drawOnceButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickDrawMultipleTimes() const {
        return _parts.drawMultipleTimesButton->OnClick();
    }
    engine::Observable<engine::Unit> OnClickShop() const { return _parts.shopButton->OnClick(); }

private:
    Parts _parts;
};
