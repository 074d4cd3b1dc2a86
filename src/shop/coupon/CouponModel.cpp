/*
 * Keeps the presents still to be received, talks to the server about them and serves them to the
 * present list. The plain calls start coroutines that send the requests. After a successful list
 * or receive request the order is the same: the presents change, the badge follows, and
 * subscribers are told whether the box is now empty. The history is not kept here but goes
 * straight to its window.
 */
#include "shop/coupon/CouponModel.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/task/Awaitables.h"
#include "net/NetworkClient.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/coupon/CouponCell.h"
#include "shop/coupon/CouponHistoryWindow.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

void CouponModel::Init() {
    Start(RequestCouponList());
}

engine::Task<void> CouponModel::RequestCouponList() {
    // Cleared before the first wait, so after a failed request the list is empty and does not show
    // earlier presents.
    _coupons.clear();
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::CouponList);
    co_await engine::NextFrame();
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::CouponList>();
    if (reply && reply->coupons) {
        // Null entries are dropped here, which lets the other methods dereference the presents
        // without a test.
        for (const auto& coupon : *reply->coupons)
            if (coupon) _coupons.push_back(coupon);
    }
    UpdateBadge();
    client->Dispose();
    // Ended by hand before the notification, so the connecting scope is over by the time
    // subscribers run.
    connecting.Dispose();
    _onUpdateData.OnNext(IsCouponEmpty());
}

engine::Task<void> CouponModel::RequestReceiveCoupon(std::int32_t index) {
    // The index comes from a row's button and must fit the list as it is now. With three presents
    // 0 to 2 pass; another value ends the task without a request.
    if (index < 0 || static_cast<std::size_t>(index) >= _coupons.size()) co_return;
    std::vector<std::string> ids{_coupons[static_cast<std::size_t>(index)]->id.value_or("")};
    co_await Receive(std::move(ids));
}

engine::Task<void> CouponModel::RequestReceiveAllCoupons() {
    std::vector<std::string> ids;
    for (const auto& coupon : _coupons) ids.push_back(coupon->id.value_or(""));
    co_await Receive(std::move(ids));
}

engine::Task<void> CouponModel::Receive(std::vector<std::string> ids) {
    auto request = std::make_shared<Tarka::Request::CouponReceive>();
    request->coupon_ids = std::move(ids);
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::CouponReceive, request);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::CouponReceive>();
    // Only the presents the server confirms are removed: if a, b and c were sent and the reply
    // names a and c, b stays in the list.
    if (reply && reply->coupon_ids) {
        const std::vector<std::string>& received = *reply->coupon_ids;
        std::erase_if(_coupons, [&received](const auto& coupon) {
            return std::find(received.begin(), received.end(), coupon->id.value_or("")) != received.end();
        });
    }
    UpdateBadge();
    // The user's items are updated and saved before subscribers are notified, so a subscriber that
    // reads them finds the new state.
    UserSave& user = *UserManager::Instance().User;
    user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    (void)user.Save();
    client->Dispose();
    connecting.Dispose();
    _onUpdateData.OnNext(IsCouponEmpty());
}

engine::Task<void> CouponModel::RequestHistory() {
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::CouponGetHistory);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::CouponGetHistory>();
    CouponHistoryWindow::History history;
    if (reply && reply->received_coupons) {
        for (const auto& entry : *reply->received_coupons)
            if (entry) history.push_back(entry);
    }
    // The callback holds the local history by reference and moves it out, so it has to run before
    // Open returns. An empty history still opens the window.
    GlobalCanvas::UIStack().Open<CouponHistoryWindow>(
        GlobalCanvas::Prefabs().CouponHistoryWindow,
        [&history](CouponHistoryWindow& window) { window.Show(std::move(history)); });
    client->Dispose();
}

void CouponModel::ReceiveCoupon(std::int32_t index) {
    Start(RequestReceiveCoupon(index));
}

void CouponModel::ReceiveAll() {
    // With nothing to receive, no request is sent.
    if (IsCouponEmpty()) return;
    Start(RequestReceiveAllCoupons());
}

void CouponModel::ShowHistory() {
    Start(RequestHistory());
}

void CouponModel::UpdateBadge() {
    // Called after each change to the list from a reply, so the badge is on exactly when that
    // reply leaves a present to receive.
    UserManager::Instance().Notification->SetCoupon(!IsCouponEmpty());
}

std::int32_t CouponModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_coupons.size());
}

float CouponModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    // Every row has the same height, whatever its index.
    return CellHeight;
}

engine::ListCell& CouponModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex, std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().CouponCellPrefab);
    auto* cell = dynamic_cast<CouponCell*>(&view);
    if (!cell) throw std::logic_error("the present cell template carries no CouponCell");
    // The list must be reloaded after presents are removed, because an index past the end throws
    // here.
    cell->SetData(*_coupons.at(static_cast<std::size_t>(dataIndex)));
    return view;
}

void CouponModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<CouponCell*>(&view);
    if (!cell) return;
    // Subscribing here and not in GetCellView, which runs each time a row is filled, keeps a
    // reused row from sending several requests for one press. The row supplies its current index
    // with the press.
    SubscribeCell(*cell, cell->OnClickReceive(), [this](std::int32_t index) { ReceiveCoupon(index); });
}
