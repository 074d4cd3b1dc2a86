#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/text/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "net/messages/CouponMessages.h"
#include "shop/reward/ItemIcon.h"

// One present of the present box: its item, the item's name, the present's message in the player's
// language, the time left until it expires, and its receive button.
class CouponCell final : public ScreenComponentOn<engine::ListCell> {
public:
    static constexpr float Width = 1400;
    // The placeholder of the time left in the expiry text.
    static constexpr const char* TimePlaceholder = "time";

    struct Parts {
        engine::Ref<ItemIcon> icon;
        engine::Ref<engine::Text> couponTitle;
        engine::Ref<engine::Text> couponBody;
        engine::Ref<LocalizeText> expirationDate;
        engine::Ref<engine::Button> receiveButton;
    };

    explicit CouponCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const Tarka::Definition::CouponsItem& coupon);
    // The cell's data index on each press of its receive button.
    engine::Observable<std::int32_t> OnClickReceive() const { return _onClickReceive.AsObservable(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<std::int32_t> _onClickReceive;
};
