/*
 * Shows one present in a list row and reports presses of its receive button. The template builds
 * the row's parts and hands them to the component; Awake connects the button, and SetData refills
 * the row whenever the list uses it for another present. A press sends out the row's data index,
 * which CouponModel turns into a receive request.
 */
#include "shop/coupon/CouponCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/time/DateUtil.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shop/coupon/CouponModel.h"
#include "shop/coupon/CouponText.h"

void CouponCell::Awake() {
    // The index is read at the press, not when subscribing, because a reused row stands for a
    // different present each time it is filled.
    if (engine::Button* receive = _parts.receiveButton.Get())
        Subscribe(receive->OnClick(), [this] { _onClickReceive.OnNext(DataIndex()); });
}

void CouponCell::SetData(const Tarka::Definition::CouponsItem& coupon) {
    if (ItemIcon* icon = _parts.icon.Get())
        icon->SetItem(static_cast<ItemType>(coupon.type_id), coupon.extra_type_id, coupon.amount);
    if (engine::Text* body = _parts.couponBody.Get())
        body->SetText(CouponText::Message(coupon.message_ja, coupon.message_en));
    if (engine::Text* title = _parts.couponTitle.Get())
        title->SetText(CouponText::ItemTitle(coupon.type_id, coupon.extra_type_id));
    // The device's clock, as the expiry was set for the player's own day.
    const std::int64_t left = static_cast<std::int64_t>(coupon.finished_at) - Nimbel::DateUtil::UnixTimeNow();
    // Only the placeholder's value is set here; the text around it comes from the key given in the
    // template. An expiry of 10000 with the clock at 6400 passes on 3600.
    if (LocalizeText* expiry = _parts.expirationDate.Get())
        expiry->SetReplaceString(Nimbel::DateUtil::RemainingTimeToString(left, true));
}

void CouponCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CouponCellPrefab;
    // The builder can run long after this function has returned, so it keeps its own copy of the
    // name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // CouponModel reports the same CellHeight to the list as the row's size, so the row and
        // the space kept for it agree.
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, CouponModel::CellHeight});
        Parts parts;
        ItemIcon& icon = ItemIcon::Create(*root, "Icon", {160, 160});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-600, 0});
        parts.icon = &icon;
        parts.couponTitle = &UIBuilder::Label(*root, "Title", {800, 60}, {-80, 60});
        parts.couponBody = &UIBuilder::Label(*root, "Body", {800, 60}, {-80, 0});
        engine::Text& expiry = UIBuilder::Label(*root, "Expiration", {800, 50}, {-80, -60});
        parts.expirationDate = &expiry.GetGameObject().AddComponent<LocalizeText>(LocalizeText::Values{
            .textKey = "ui_coupon_expiration", .replace = true, .replaceKey = TimePlaceholder});
        UIBuilder::ButtonParts receive = UIBuilder::MakeButton(*root, "Receive", {540, 0});
        UIBuilder::Localize(*receive.label, "ui_coupon_receive");
        parts.receiveButton = receive.button;
        root->AddComponent<CouponCell>(std::move(parts));
        return root;
    });
}
