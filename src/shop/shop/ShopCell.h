#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "shop/shop/ShopCellData.h"
#include "shop/shop/ShopCellRubyAmount.h"
#include "shop/shop/ShopCellSale.h"

// One row of the shop list: a package with its contents' limit and remaining time, a ruby pack with its
// bonus and sale, or a booster with its count and price. Its info and purchase buttons publish the row's
// data index.
class ShopCell final : public ScreenComponentOn<engine::ListCell> {
public:
    struct Parts {
        engine::Ref<engine::GameObject> soldOut;
        engine::Ref<engine::GameObject> titleBase;
        engine::Ref<engine::GameObject> titleBasePackage;
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::GameObject> remainTime;
        engine::Ref<engine::Text> remainTimeText;
        engine::Ref<engine::GameObject> defaultIconPos;
        engine::Ref<engine::GameObject> packageIconPos;
        engine::Ref<engine::Image> itemIcon;
        engine::Ref<engine::GameObject> infoBalloon;
        engine::Ref<engine::Button> infoButton;
        engine::Ref<engine::Text> itemAmount;
        engine::Ref<ShopCellSale> sale;
        engine::Ref<engine::GameObject> note;
        engine::Ref<engine::Text> noteText;
        engine::Ref<engine::Button> purchaseButton;
        engine::Ref<engine::Image> rubyIcon;
        engine::Ref<ShopCellRubyAmount> rubyAmount;
    };

    static constexpr float Width = 1500;

    explicit ShopCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const ShopCellData& row);

    engine::Observable<std::int32_t> OnClickInfo() const { return _onClickInfo.AsObservable(); }
    engine::Observable<std::int32_t> OnClickPurchase() const { return _onClickPurchase.AsObservable(); }

    // The row's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void SetPackage(const ShopCellData::PackageCellData& data);
    void SetRuby(const ShopCellData::RubyCellData& data);
    void SetBooster(const ShopCellData::BoosterCellData& data);
    // The shop sprite at its native size, at the anchor's place.
    void PlaceIcon(const std::string& resourceId, const engine::Ref<engine::GameObject>& anchor);

    Parts _parts;
    engine::Subject<std::int32_t> _onClickInfo;
    engine::Subject<std::int32_t> _onClickPurchase;
};
