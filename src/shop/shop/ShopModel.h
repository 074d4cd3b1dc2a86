#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen/BaseModel.h"
#include "app/stack/UIDialogResult.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "masterdata/ShopMaster.h"
#include "shop/shop/ShopCellData.h"
#include "shop/shop/ShopTypeTab.h"

// The shop's state: its rows by tab, built from the master tables once per opening, the current tab and
// the tabs that cannot be chosen, and the purchase and heart refill flows against the server. It is the
// list's data source. A package's sold-out state is read from the shop record whenever its cell is
// drawn, so a redraw after a purchase is enough.
class ShopModel : public BaseModel, public engine::IListDataSource {
public:
    static constexpr std::string_view TabNameLimited = ShopTypeTab::TabNameLimited;
    static constexpr std::string_view TabNameRuby = ShopTypeTab::TabNameRuby;
    static constexpr std::string_view TabNameBooster = ShopTypeTab::TabNameBooster;
    static constexpr std::string_view TabNameHeart = ShopTypeTab::TabNameHeart;
    static constexpr std::string_view TabNameRecycle = ShopTypeTab::TabNameRecycle;
    static constexpr float CellHeight = 390;

    // Set by the presenter's Show before Init.
    ShopType CurrentTab = ShopType::Limited;
    std::vector<ShopType> DisableTabList;

    // Disables Recycle, builds the rows, draws the current tab, then publishes itself once.
    void Init() override;
    // Rebuilds the rows of the three list tabs and draws the current tab.
    void ReloadData();
    // Makes an enabled tab current and publishes its name; the disabled Recycle tab tells that it is
    // coming, any other disabled tab does nothing.
    void SwitchMode(ShopType type);
    // 2 "Ruby", 3 "Booster", 4 "Heart", 5 "Recycle", any other value "LimitedPackage".
    static std::string TabTypeToName(ShopType type);

    // Asks for the purchase of the current list's row (packages and boosters only).
    void ConfirmPurchase(std::int32_t index);
    void ShowPackageInfo(std::int32_t index) { ConfirmPurchase(index); }
    // Buys the current list's row through the server (packages and boosters only), without waiting.
    void Purchase(std::int32_t index);
    engine::Task<void> ShopBuyRoutine(std::int32_t index);
    // Refills the hearts for rubies, or tells that the rubies fall short.
    void RecoverHeart();
    engine::Task<void> RecoverHeartRoutine();
    // The legal notice of the shop.
    void DisplayNote();

    // The rows of a list tab; empty for the other tabs.
    const std::vector<ShopCellData>& Rows(ShopType type) const;

    engine::Observable<ShopModel*> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<std::string> OnSwitchMode() const { return _onSwitchMode.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // A new cell's info and purchase buttons both ask for the purchase of its row.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    void PurchaseShopItem(std::int32_t index, const std::string& dialogTemplate);
    const ShopCellData* RowAt(std::int32_t index) const;
    bool IsDisabled(ShopType type) const;

    std::vector<ShopCellData> _packageData;
    std::vector<ShopCellData> _boosterData;
    std::vector<ShopCellData> _rubyData;
    engine::Subject<ShopModel*> _onInit;
    engine::Subject<std::string> _onSwitchMode;
};
