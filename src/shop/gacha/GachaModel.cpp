/*
 * Loads the current gacha event, lets the player confirm a draw and sends it, and serves as data
 * source for the odds dialog. Much depends on _gachaData: until a load has succeeded, Draw and
 * OpenPercentage return at once and the odds list has no cells. A draw passes from the price check
 * through a confirmation to the request, and its reply updates the player's items before the
 * result opens.
 */
#include "shop/gacha/GachaModel.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "net/NetworkClient.h"
#include "net/messages/GachaMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/ShopServices.h"
#include "shop/gacha/GachaConfirmDialog.h"
#include "shop/gacha/GachaPercentageContent.h"
#include "shop/gacha/GachaPercentageDialog.h"
#include "shop/gacha/GachaResultDialog.h"
#include "shop/shop/ShopPresenter.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

void GachaModel::Init() {
    engine::Run(GachaGetRoutine(), LifetimeToken());
}

// An unsuccessful request, or a reply without a first event, leaves the held data as it was and
// tells the subscribers nothing. Later events in the reply are ignored.
engine::Task<void> GachaModel::GachaGetRoutine() {
    Nimbel::UI::ConnectingScope scope;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::GachaGet);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::GachaGet>();
    if (!reply || !reply->gacha_events || reply->gacha_events->empty() || !reply->gacha_events->front()) co_return;
    // Stored before the subscribers are told, so a handler that calls back into the model finds
    // the event.
    _gachaData = GachaData::FromEvent(*reply->gacha_events->front());
    _onInit.OnNext(*_gachaData);
    _onInit.OnCompleted();
}

void GachaModel::Draw(std::int32_t drawCount) {
    if (!_gachaData) return;
    const std::int32_t cost = _gachaData->Price * drawCount;
    const Nimbel::UI::PrefabRegister& prefabs = GlobalCanvas::Prefabs();
    // Equality counts as enough: at a price of 300, ten draws cost 3000, so 2999 rubies open the
    // shortage dialog and 3000 open the confirmation with 0 left.
    if (UserManager::Instance().User->Ruby.GetTotal() < cost) {
        GlobalCanvas::UIStack().Open<GachaConfirmShortageDialog>(
            prefabs.GachaConfirmShortageDialog, [cost, drawCount](GachaConfirmShortageDialog& dialog) {
                // The shop opens once the dialog has gone.
                dialog.OnClickShop()
                    .Subscribe([&dialog, chained = std::make_shared<bool>(false)] {
                        // The flag sits behind a shared pointer because the lambda is not mutable,
                        // and copies of the lambda still see the same flag.
                        if (*chained) return;
                        *chained = true;
                        // Chained before Hide, so the callback is in place when the closing
                        // begins. It captures nothing and so does not depend on this model still
                        // existing.
                        dialog.ChainOnDialogClosed([](UIDialogResult) { OpenShop(); });
                        dialog.Hide();
                    })
                    .AddTo(dialog.DestroyCancellationToken());
                dialog.SetData(cost, drawCount);
                dialog.Show();
            });
        return;
    }
    // The lambda holds a bare this and runs only after the dialog has closed, so WhileAlive ties
    // it to the model.
    auto draw = WhileAlive([this, drawCount](UIDialogResult) { engine::Run(GachaDrawRoutine(drawCount), LifetimeToken()); });
    GlobalCanvas::UIStack().Open<GachaConfirmDialog>(
        prefabs.GachaConfirmDialog, [cost, drawCount, draw](GachaConfirmDialog& dialog) {
            // The draw starts once the dialog has gone; cancel chains nothing.
            // One OK starts one draw, however often it is pressed while the dialog leaves.
            dialog.OnClickOK()
                .Subscribe([&dialog, draw, chained = std::make_shared<bool>(false)] {
                    if (*chained) return;
                    *chained = true;
                    dialog.ChainOnDialogClosed(draw);
                    dialog.Hide();
                })
                .AddTo(dialog.DestroyCancellationToken());
            dialog.SetData(cost, drawCount);
            dialog.Show();
        });
}

engine::Task<void> GachaModel::GachaDrawRoutine(std::int32_t drawCount) {
    if (!_gachaData) co_return;
    Nimbel::UI::ConnectingScope scope;
    auto request = std::make_shared<Tarka::Request::GachaDraw>();
    // The event id and the count are all that is filled in; the cost shown to the player is not
    // passed along.
    request->gacha_event_id = _gachaData->Id;
    request->count = drawCount;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::GachaDraw, request);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::GachaDraw>();
    if (!reply) co_return;
    // Applied before the result opens, so the dialog appears over player data that is already up
    // to date.
    UserManager::Instance().User->ManagedItem->UpdateFromResponse(reply->item);
    GlobalCanvas::UIStack().Open<GachaResultDialog>(GlobalCanvas::Prefabs().GachaResultDialog,
                                                    [&reply](GachaResultDialog& dialog) {
                                                        dialog.SetData(*reply);
                                                        dialog.Show();
                                                    });
}

void GachaModel::OpenShop() {
    GlobalCanvas::UIStack().Open<ShopPresenter>(GlobalCanvas::Prefabs().ShopWindow,
                                                [](ShopPresenter& shop) { shop.Show(ShopType::Ruby); });
}

void GachaModel::OpenMenu() {
    if (IShopMenu* menu = ShopServices::Menu.Get()) menu->OpenMenu();
}

void GachaModel::OpenPercentage() {
    if (!_gachaData) return;
    // The dialog's list shares ownership of the model it reads from. For this call the model must
    // already be owned by a shared pointer.
    std::shared_ptr<GachaModel> self = shared_from_this();
    GlobalCanvas::UIStack().Open<GachaPercentageDialog>(
        GlobalCanvas::Prefabs().GachaPercentageDialog, [self](GachaPercentageDialog& dialog) {
            dialog.ScrollerDelegate(self);
            dialog.CellViewInstantiated([self](engine::RecycledList& list, engine::ListCell& cell) {
                self->CellViewInstantiated(list, cell);
            });
            dialog.Show();
        });
}

// The odds are one tall cell, not one cell per prize, and its height is computed from the event.
std::int32_t GachaModel::GetNumberOfCells(engine::RecycledList&) {
    return _gachaData ? 1 : 0;
}

float GachaModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return _gachaData ? GachaPercentageContent::ContentHeightFor(*_gachaData) : 0;
}

engine::ListCell& GachaModel::GetCellView(engine::RecycledList& list, std::int32_t, std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().GachaPercentageContent);
    auto* content = dynamic_cast<GachaPercentageContent*>(&view);
    // A template without the expected component is a setup error, so it throws instead of showing
    // an unfilled cell.
    if (!content) throw std::logic_error("the odds content template carries no GachaPercentageContent");
    // Filled on each request, since the list may hand back a cell it has used before.
    if (_gachaData) content->SetData(*_gachaData);
    return view;
}
