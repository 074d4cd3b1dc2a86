/*
 * Holds the shop's rows and current tab, feeds them to the recycled list, and carries out
 * purchases and heart refills. ReloadData sorts the master rows into one vector per list tab and
 * ends in SwitchMode, whose published tab name tells subscribers to show that tab. A tap on a cell
 * leads through ConfirmPurchase to the dialog, and its Ok answer to Purchase and ShopBuyRoutine.
 * Both server routines follow one order: send, apply the reply to the local save, save, show a
 * message, report the rubies used. Row indexes refer to the current tab throughout, so the same
 * index means another row after a switch.
 */
#include "shop/shop/ShopModel.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "app/time/DateUtil.h"
#include "masterdata/MasterData.h"
#include "net/NetworkClient.h"
#include "net/messages/HeartMessages.h"
#include "net/messages/ShopMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "shop/ShopServices.h"
#include "shop/shop/ShopCell.h"
#include "shop/shop/ShopConfirmDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

namespace {

// Rows returns a reference, so tabs without a list need an empty vector that outlives the call.
const std::vector<ShopCellData> kNoRows;

// Reporting is optional: with no listener registered the usage is dropped and the purchase goes on
// as usual.
void ReportRubyUsage(RubyUsageType type, std::int32_t parameter, std::int32_t amount) {
    if (IRubyUsageEvents* events = ShopServices::RubyUsage.Get())
        events->RubyUsageEvent(type, parameter, amount);
}

std::int32_t HeartRecoverCost() {
    return Tarka::Setting::MasterData::Instance().Setting()->heart_recover_gem;
}

}  // namespace

void ShopModel::Init() {
    // The check keeps a second Init, or a caller that already disabled Recycle, from adding it
    // twice.
    if (!IsDisabled(ShopType::Recycle)) DisableTabList.push_back(ShopType::Recycle);
    ReloadData();
    // Published after ReloadData so that subscribers find the rows filled. Completing the subject
    // ends the stream, so this announcement is made once.
    _onInit.OnNext(this);
    _onInit.OnCompleted();
}

void ShopModel::ReloadData() {
    // Clearing invalidates pointers obtained from RowAt and references to single rows, so none may
    // be kept across a reload.
    _packageData.clear();
    _rubyData.clear();
    _boosterData.clear();
    const ShopSave& shop = *UserManager::Instance().User->Shop;
    // Read once before the loop, so that all rows are built against the same moment.
    const std::int64_t now = Nimbel::DateUtil::ServerUnixTime();
    for (const auto& row : Tarka::Setting::MasterData::GetShopOrder()) {
        ShopCellData data(*row, shop, now);
        switch (data.Type) {
            case ShopType::Limited:
                _packageData.push_back(std::move(data));
                break;
            case ShopType::Ruby:
                _rubyData.push_back(std::move(data));
                break;
            case ShopType::Booster:
                _boosterData.push_back(std::move(data));
                break;
            // Rows of other types, such as Heart, are left out, and Rows gives an empty list for
            // them.
            default:
                break;
        }
    }
    SwitchMode(CurrentTab);
}

void ShopModel::SwitchMode(ShopType type) {
    if (!IsDisabled(type)) {
        // Set before publishing, since the list callbacks read CurrentTab when a subscriber
        // redraws. There is no test for an unchanged tab: ReloadData and the purchase message pass
        // the current one again just to get a redraw.
        CurrentTab = type;
        _onSwitchMode.OnNext(TabTypeToName(type));
        return;
    }
    if (type == ShopType::Recycle)
        GlobalCanvas::ShowMessage("", TextManager::Get("ui_recycle_coming_soon"), nullptr,
                                  GlobalCanvas::PopupType::Small);
}

std::string ShopModel::TabTypeToName(ShopType type) {
    switch (type) {
        case ShopType::Ruby:
        case ShopType::Booster:
        case ShopType::Heart:
        case ShopType::Recycle:
            return ShopTypeTab::TypeToName(type);
        default:
            return std::string(TabNameLimited);
    }
}

bool ShopModel::IsDisabled(ShopType type) const {
    return std::ranges::find(DisableTabList, type) != DisableTabList.end();
}

const std::vector<ShopCellData>& ShopModel::Rows(ShopType type) const {
    switch (type) {
        case ShopType::Limited:
            return _packageData;
        case ShopType::Ruby:
            return _rubyData;
        case ShopType::Booster:
            return _boosterData;
        default:
            return kNoRows;
    }
}

const ShopCellData* ShopModel::RowAt(std::int32_t index) const {
    const std::vector<ShopCellData>& rows = Rows(CurrentTab);
    // With five rows, 0 to 4 are valid; -1 and 5 give null, and the callers then stop without a
    // message.
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

void ShopModel::ConfirmPurchase(std::int32_t index) {
    const Nimbel::UI::PrefabRegister& prefabs = GlobalCanvas::Prefabs();
    // Other tabs open no dialog, so a tap on a Ruby row ends here.
    if (CurrentTab == ShopType::Limited)
        PurchaseShopItem(index, prefabs.ShopConfirmDialogMulti);
    else if (CurrentTab == ShopType::Booster)
        PurchaseShopItem(index, prefabs.ShopConfirmDialogSingle);
}

void ShopModel::PurchaseShopItem(std::int32_t index, const std::string& dialogTemplate) {
    const ShopCellData* row = RowAt(index);
    if (!row) return;
    const ShopType tab = CurrentTab;
    // The answer can come long after this call, so the callback, which uses this, is wrapped in
    // WhileAlive. Cancel matches neither branch and changes nothing.
    auto closed = WhileAlive([this, index](UIDialogResult result) {
        if (result == UIDialogResult::Ok2)
            SwitchMode(ShopType::Ruby);
        else if (result == UIDialogResult::Ok)
            Purchase(index);
    });
    GlobalCanvas::UIStack().Open<ShopConfirmDialog>(
        dialogTemplate, closed, [row, tab](ShopConfirmDialog& dialog) {
            if (tab == ShopType::Limited) {
                const auto& package = row->PackageData;
                dialog.ShowMulti(Word::ShopItemName(package.ShopId), package.Price, package.Items);
            } else {
                const auto& booster = row->BoosterData;
                dialog.ShowSingle(Word::ShopItemName(booster.ShopId), booster.Price, booster.Item);
            }
        });
}

void ShopModel::Purchase(std::int32_t index) {
    if (CurrentTab != ShopType::Limited && CurrentTab != ShopType::Booster) return;
    // The routine is tied to the model's lifetime because it goes on using this after the server
    // answers.
    engine::Run(ShopBuyRoutine(index), LifetimeToken());
}

engine::Task<void> ShopModel::ShopBuyRoutine(std::int32_t index) {
    const ShopCellData* found = RowAt(index);
    if (!found) co_return;
    const bool package = CurrentTab == ShopType::Limited;
    // A copy, because a reload during the wait below would destroy the row that found points to.
    // The kind of purchase is fixed before the wait for the same reason: the tab may change
    // meanwhile.
    const ShopCellData row = *found;
    const std::int32_t shopId = package ? row.PackageData.ShopId : row.BoosterData.ShopId;
    const std::int32_t price = package ? row.PackageData.Price : row.BoosterData.Price;

    // A local of the coroutine, so it spans the wait and ends on every way out, the early return
    // after a failed request included.
    Nimbel::UI::ConnectingScope scope;
    auto request = std::make_shared<Tarka::Request::ShopBuy>();
    request->shop_id = shopId;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::ShopBuy, request);
    // Nothing local has changed yet, so a failed request leaves items, counts and save as they
    // were.
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;

    UserManager& manager = UserManager::Instance();
    UserSave& user = *manager.User;
    const auto reply = client->DeserializeResponse<Tarka::Response::ShopBuy>();
    // A reply that cannot be read is passed on as null instead of being dereferenced; the steps
    // after it still run, as the request itself succeeded.
    user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    if (package) {
        user.Shop->AddPackagePurchasedCount(shopId);
    } else {
        // The counter reaches the booster challenges, which are lost with it unless saved.
        manager.UpdateAchievement(AchievementType::BoosterPurchase, row.BoosterData.Item.Id,
                                  row.BoosterData.Item.Count);
    }
    (void)user.Save();
    const ShopType tab = CurrentTab;
    GlobalCanvas::ShowMessage(
        "",
        TextManager::Replace(TextManager::Get("ui_purchase_result_body"), "name", Word::ShopItemName(shopId)),
        WhileAlive([this, tab](UIDialogResult) { SwitchMode(tab); }), GlobalCanvas::PopupType::NoTitle);
    ReportRubyUsage(RubyUsageType::Shop, shopId, price);
}

void ShopModel::RecoverHeart() {
    // A check against the local total that spares a request bound to fall short. Owning exactly
    // the cost passes.
    if (UserManager::Instance().User->Ruby.GetTotal() < HeartRecoverCost()) {
        GlobalCanvas::ShowPopup("", TextManager::Get("ui_shop_ruby_shortage"),
                                WhileAlive([this](UIDialogResult result) {
                                    if (result == UIDialogResult::Ok) SwitchMode(ShopType::Ruby);
                                }),
                                GlobalCanvas::PopupType::Small);
        return;
    }
    engine::Run(RecoverHeartRoutine(), LifetimeToken());
}

engine::Task<void> ShopModel::RecoverHeartRoutine() {
    Nimbel::UI::ConnectingScope scope;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::HeartRecover);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;

    UserSave& user = *UserManager::Instance().User;
    const auto reply = client->DeserializeResponse<Tarka::Response::HeartRecover>();
    user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    // Runs only after the server's success, and passes the full maximum whatever the current
    // number of hearts.
    user.Heart->Recover(user.Heart->MaxStamina, true);
    // The server has taken the rubies: hearts not saved now are lost when the app ends.
    (void)user.Save();
    GlobalCanvas::ShowMessage("", "ハートを回復しました。", nullptr, GlobalCanvas::PopupType::Small);
    // The parameter is 0 because a refill has no shop id to report, unlike a purchase.
    ReportRubyUsage(RubyUsageType::ShopHeartRecover, 0, HeartRecoverCost());
}

void ShopModel::DisplayNote() {
    GlobalCanvas::UIStack().Open<CommonMessage>(GlobalCanvas::Prefabs().TokuteiShoTorihiki);
}

std::int32_t ShopModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(Rows(CurrentTab).size());
}

float ShopModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

engine::ListCell& ShopModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex, std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().ShopCellPrefab);
    auto* cell = dynamic_cast<ShopCell*>(&view);
    if (!cell) throw std::logic_error("the shop cell template carries no ShopCell");
    // SetData runs on every request because views are recycled and may still show another row.
    // at() throws if the list asks for an index beyond the current tab's rows.
    cell->SetData(Rows(CurrentTab).at(static_cast<std::size_t>(dataIndex)));
    return view;
}

// Clicks are subscribed here, once per new view, and not in GetCellView, where each reuse would
// add another subscription and one tap would open several dialogs. The index comes from the cell
// at the time of the click, so it follows the row shown.
void ShopModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<ShopCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnClickInfo(), [this](std::int32_t index) { ShowPackageInfo(index); });
    SubscribeCell(*cell, cell->OnClickPurchase(), [this](std::int32_t index) { ConfirmPurchase(index); });
}
