/*
 * Drives the present box through the window stack, input and model while the development server
 * answers, then checks what the rows show, what was sent and what the player data holds. The
 * fixture fills the server's box with three presents and fixes the device clock; a test that needs
 * other presents or a failure arranges that before the call concerned. Requests and animations
 * need frames to advance, so the tests wait for a condition and then for idle before they read the
 * screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/text/Language.h"
#include "app/time/DateUtil.h"
#include "devserver/CouponSide.h"
#include "devserver/DevServer.h"
#include "engine/core/TimeZone.h"
#include "engine/ui/RectTransform.h"
#include "net/ApiName.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "shop/coupon/CouponCell.h"
#include "shop/coupon/CouponHistoryCell.h"
#include "shop/coupon/CouponHistoryWindow.h"
#include "shop/coupon/CouponPresenter.h"
#include "shop/testing/ShopScreenFixture.h"
#include "store/ItemType.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Json = nlohmann::ordered_json;
using devserver::ScriptedReply;
using Tarka::Network::ApiName;

constexpr const char* kBox = "CouponWindow";
constexpr std::int64_t kDeviceNow = 1'700'000'000;

// The Japanese and English messages carry the id, so a test can tell which present and which
// language a row shows. By default the present expires 86400 s, one day, after the device's now.
Json Coupon(const std::string& id, std::int32_t kind, std::int32_t itemId, std::int32_t amount,
            std::int64_t finishedAt = kDeviceNow + 86400) {
    return {{"id", id},
            {"type_id", kind},
            {"extra_type_id", itemId},
            {"amount", amount},
            {"message_ja", "ja:" + id},
            {"message_en", "en:" + id},
            {"message_zhtw", "zhtw"},
            {"message_pt", "pt"},
            {"message_es", "es"},
            {"finished_at", finishedAt}};
}

// The present box as the player uses it, against the stand-in's present box.
class CouponScreenTest : public shop_testing::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        Clock().SetUtcNow(engine::SystemTime(std::chrono::seconds(kDeviceNow)));
        // The server's clock stands a day apart: the expiry is read by the device's.
        Nimbel::DateUtil::SetServerTime(kDeviceNow + 86400);
        // The language is global and one test changes it, so it is set again before each test.
        Tarka::DataType::Language::Current = "en";
        devserver::CouponsOf(Server()).SetCoupons(
            userId, Json::array({Coupon("a", 1, 0, 10), Coupon("b", 2, 0, 3), Coupon("c", 3, 1, 2)}));
    }

    // The single frame comes first because the connecting state starts with the load; asked before
    // it, the wait could end at once with nothing loaded.
    CouponPresenter& Open() {
        auto& window = Stack().Open<CouponPresenter>(GlobalCanvas::Prefabs().CouponWindow);
        RunFrames(1);  // the window starts its load
        EXPECT_TRUE(RunUntilServed([] { return !GlobalCanvas::IsConnecting(); }));
        EXPECT_TRUE(WaitUntilIdle());
        return window;
    }
    static const CouponView::Parts& Box(CouponPresenter& window) { return window.View()->GetParts(); }
    // Gives null for a cell of another type as well as for a missing one.
    static CouponCell* Cell(CouponPresenter& window, std::int32_t index) {
        return dynamic_cast<CouponCell*>(Box(window).scroller->GetCellViewAtDataIndex(index));
    }
    // A present without an id counts as an empty string, so the size matches the model's list.
    static std::vector<std::string> Ids(CouponPresenter& window) {
        std::vector<std::string> ids;
        for (const auto& coupon : window.Model()->GetCoupons()) ids.push_back(coupon->id.value_or(""));
        return ids;
    }
    static bool Badge() { return UserManager::Instance().Notification->Coupon().Value(); }
    // Taps the button's place on screen rather than calling its handler, so the cell's own
    // subscription is covered too; the frame lets the input be handled.
    void TapReceive(CouponCell& cell) {
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(cell.GetParts().receiveButton->GetGameObject())));
        RunFrames(1);
    }
    // The bodies of the receipts sent since the requests were last cleared.
    std::vector<Json> Receipts() {
        std::vector<Json> sent;
        for (const auto& request : Server().RequestsTo("/coupon/receive"))
            sent.push_back(Json::parse(request.body));
        return sent;
    }
};

TEST_F(CouponScreenTest, TheListIsAskedForAFrameAfterTheStartAndSetsTheBadge) {
    auto& window = Stack().Open<CouponPresenter>(GlobalCanvas::Prefabs().CouponWindow);
    RunFrames(1);
    EXPECT_TRUE(GlobalCanvas::IsConnecting()) << "the window has started its load";
    EXPECT_TRUE(Server().RequestsTo("/coupon").empty()) << "but sends it a frame later";
    ASSERT_TRUE(RunUntilServed([&] { return window.Model()->GetCoupons().size() == 3; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Server().RequestsTo("/coupon").size(), 1u);
    EXPECT_TRUE(Badge());
    EXPECT_FALSE(Box(window).noItems->ActiveSelf());
    EXPECT_TRUE(Box(window).scroller->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Box(window).receiveAll->IsInteractable());
    ASSERT_NE(Cell(window, 0), nullptr);
    EXPECT_EQ(Cell(window, 0)->GetParts().couponTitle->GetText(), "Ruby");
    EXPECT_EQ(Cell(window, 0)->GetParts().icon->Item(), (ItemData{ItemType::Ruby, 0, 10}));
    EXPECT_EQ(engine::RectTransform::Of(Cell(window, 0)->GetGameObject())->GetRect().height, 210);

    // An empty box clears the badge.
    devserver::CouponsOf(Server()).SetCoupons(userId, Json::array());
    // The open window is not touched here: the model's update alone has to redraw it.
    Await(window.Model()->RequestCouponList());
    RunFrames(1);
    EXPECT_FALSE(Badge());
    EXPECT_TRUE(Box(window).noItems->ActiveSelf());
    EXPECT_FALSE(Box(window).scroller->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Box(window).receiveAll->IsInteractable());
}

TEST_F(CouponScreenTest, AFailedListLeavesTheBoxEmptyAndTheBadgeAlone) {
    // Set beforehand, because a badge that is off could not show whether the failed load had
    // cleared it.
    UserManager::Instance().Notification->SetCoupon(true);
    Server().Script(ApiName::CouponList, ScriptedReply::Error(500, 0));
    CouponPresenter& window = Open();
    EXPECT_TRUE(window.Model()->IsCouponEmpty());
    EXPECT_TRUE(Badge());
    EXPECT_FALSE(Box(window).noItems->ActiveSelf()) << "no redraw: the window stays as its template shows it";
    EXPECT_EQ(hooks->popups.size(), 1u) << "the client's own message";
}

TEST_F(CouponScreenTest, TheMessageFollowsTheLanguageAndTheExpiryTheDeviceClock) {
    // Against the server's clock, 86400 s ahead, both presents would have expired; the device's
    // clock leaves the first one 90 s.
    devserver::CouponsOf(Server()).SetCoupons(
        userId,
        Json::array({Coupon("soon", 1, 0, 1, kDeviceNow + 90), Coupon("gone", 1, 0, 1, kDeviceNow - 30)}));
    struct Case {
        const char* language;
        const char* soon;
    };
    // French has no message of its own and falls to the English one.
    for (const Case& c : {Case{"ja", "ja:soon"}, Case{"en", "en:soon"}, Case{"fr", "en:soon"}}) {
        SCOPED_TRACE(c.language);
        Tarka::DataType::Language::Current = c.language;
        CouponPresenter& window = Open();
        ASSERT_NE(Cell(window, 1), nullptr);
        EXPECT_EQ(Cell(window, 0)->GetParts().couponBody->GetText(), c.soon);
        // Each language gets a fresh window, since nothing here redraws an open one when the
        // language changes.
        Stack().Clear();
        RunFrames(1);
    }
    Tarka::DataType::Language::Current = "en";
    CouponPresenter& window = Open();
    const auto expiry = [&](std::int32_t index) {
        return Cell(window, index)
            ->GetParts()
            .expirationDate->GetGameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(expiry(0), "2 min left") << "90 s, rounded up";
    // This present expired 30 s ago; the text stops at 0 instead of going negative.
    EXPECT_EQ(expiry(1), "0 min left");
}

TEST_F(CouponScreenTest, OnlyTheConfirmedPresentsLeaveAndTheirItemsAreSaved) {
    // The server will leave c out of the ids its reply names, though the request asks for it.
    devserver::CouponsOf(Server()).Withhold("c");
    CouponPresenter& window = Open();
    const std::vector<std::uint8_t> before = SavedBytes();
    ASSERT_TRUE(Tap(kBox, "ReceiveAll"));
    ASSERT_TRUE(RunUntilServed([&] { return Ids(window).size() == 1; }));
    ASSERT_TRUE(WaitUntilIdle());
    // One request carries all three ids in list order, not one request per present.
    const std::vector<Json> all{Json{{"coupon_ids", {"a", "b", "c"}}}};
    EXPECT_EQ(Receipts(), all);
    EXPECT_EQ(Ids(window), std::vector<std::string>{"c"});
    EXPECT_TRUE(Badge());
    // The 10 rubies of a have arrived, while the count for c below is still 0.
    EXPECT_EQ(User().Ruby.GetTotal(), 10);
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Ticket), 1), 0) << "withheld";
    EXPECT_EQ(Top<CouponPresenter>(), &window) << "no reward display";
    EXPECT_NE(SavedBytes(), before) << "saved";
}

TEST_F(CouponScreenTest, ReceivingTheLastPresentEmptiesTheBox) {
    // Kind 3 with item 1 and amount 2 is two tickets, which the count near the end confirms.
    devserver::CouponsOf(Server()).SetCoupons(userId, Json::array({Coupon("last", 3, 1, 2)}));
    CouponPresenter& window = Open();
    ASSERT_NE(Cell(window, 0), nullptr);
    TapReceive(*Cell(window, 0));
    ASSERT_TRUE(RunUntilServed([&] { return window.Model()->IsCouponEmpty(); }));
    ASSERT_TRUE(WaitUntilIdle());
    const std::vector<Json> last{Json{{"coupon_ids", {"last"}}}};
    EXPECT_EQ(Receipts(), last);
    EXPECT_TRUE(Box(window).noItems->ActiveSelf());
    EXPECT_FALSE(Box(window).scroller->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Box(window).receiveAll->IsInteractable());
    EXPECT_FALSE(Badge());
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Ticket), 1), 2);

    // Nothing left to send, whichever way it is asked.
    Server().ClearRequests();
    window.Model()->ReceiveAll();
    // The box is empty, so 0 is already one past its end; -1 covers the other side of the range.
    Await(window.Model()->RequestReceiveCoupon(0));
    Await(window.Model()->RequestReceiveCoupon(-1));
    EXPECT_TRUE(Receipts().empty());
}

TEST_F(CouponScreenTest, AFailedReceiptChangesNothing) {
    CouponPresenter& window = Open();
    // Scripted after the box has loaded, so the failure meets the receipt alone.
    Server().Script(ApiName::CouponReceive, ScriptedReply::Error(500, 0));
    ASSERT_TRUE(Tap(kBox, "ReceiveAll"));
    // The list stays the same on failure, so the error popup is the sign that the reply has
    // arrived.
    ASSERT_TRUE(RunUntilServed([&] { return !hooks->popups.empty(); }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Ids(window), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Badge());
    EXPECT_EQ(User().Ruby.GetTotal(), 0);
}

TEST_F(CouponScreenTest, TheHistoryShowsTheReceiptsInLocalTime) {
    // In this POSIX form the sign is reversed: JST-9 lies nine hours ahead of UTC, so midnight UTC
    // reads 09:00 on the same day.
    engine::TimeZone::Set("JST-9");
    Json received = Coupon("old", 1, 0, 5);
    received["received_at"] = 1704067200;  // 2024-01-01 00:00 UTC
    Server().Script(ApiName::CouponGetHistory,
                    ScriptedReply::Ok(Json{{"received_coupons", {received}}}.dump()));
    Open();
    ASSERT_TRUE(Tap(kBox, "History"));
    ASSERT_TRUE(RunUntilServed([] { return Top<CouponHistoryWindow>() != nullptr; }));
    ASSERT_TRUE(WaitUntilIdle());
    CouponHistoryWindow& history = *Top<CouponHistoryWindow>();
    auto* cell = dynamic_cast<CouponHistoryCell*>(history.GetParts().scroller->GetCellViewAtDataIndex(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetParts().receivedDate->GetText(), "2024/01/01 09:00");
    EXPECT_EQ(cell->GetParts().couponBody->GetText(), "en:old");
    EXPECT_EQ(cell->GetParts().couponTitle->GetText(), "Ruby");
    EXPECT_EQ(engine::RectTransform::Of(cell->GetGameObject())->GetRect().height, 170);

    // The first press closes the history alone and uncovers the box, the second closes the box;
    // each wait allows up to 120 frames for the window to leave.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Top<CouponPresenter>() != nullptr; }, 120));
    ASSERT_TRUE(WaitUntilIdle());
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
}

}  // namespace
