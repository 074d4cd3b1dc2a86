#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "net/messages/CouponMessages.h"
#include "shop/reward/ItemIcon.h"

// One received present of the history: its item, the item's name, its message and when it was received,
// in the device's local time.
class CouponHistoryCell final : public ScreenComponentOn<engine::ListCell> {
public:
    static constexpr float Width = 1400;
    static constexpr float Height = 170;

    struct Parts {
        engine::Ref<ItemIcon> icon;
        engine::Ref<engine::Text> couponTitle;
        engine::Ref<engine::Text> couponBody;
        engine::Ref<engine::Text> receivedDate;
    };

    explicit CouponHistoryCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const Tarka::Definition::ReceivedCouponsItem& entry);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
