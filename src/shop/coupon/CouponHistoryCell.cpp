/*
 * Fills a history row from one received present and registers the template that builds the row. It
 * has no button and no subscription, so what it shows depends on SetData alone.
 * CouponHistoryWindow calls that each time its list asks for a row, and all four parts are written
 * again so that a reused row keeps nothing of its earlier entry.
 */
#include "shop/coupon/CouponHistoryCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shop/coupon/CouponText.h"

void CouponHistoryCell::SetData(const Tarka::Definition::ReceivedCouponsItem& entry) {
    // Each part is tested on its own, so a row built without one of them still fills the others.
    if (engine::Text* title = _parts.couponTitle.Get())
        title->SetText(CouponText::ItemTitle(entry.type_id, entry.extra_type_id));
    if (ItemIcon* icon = _parts.icon.Get())
        icon->SetItem(static_cast<ItemType>(entry.type_id), entry.extra_type_id, entry.amount);
    if (engine::Text* body = _parts.couponBody.Get())
        body->SetText(CouponText::Message(entry.message_ja, entry.message_en));
    if (engine::Text* date = _parts.receivedDate.Get())
        date->SetText(Word::DateFromTime("ui_format_coupon", entry.received_at));
}

void CouponHistoryCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CouponHistoryCellPrefab;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // Height is also the row size CouponHistoryWindow reports to its list, so a change to the
        // constant reaches both.
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, Height});
        Parts parts;
        ItemIcon& icon = ItemIcon::Create(*root, "Icon", {140, 140});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-600, 0});
        parts.icon = &icon;
        parts.couponTitle = &UIBuilder::Label(*root, "Title", {800, 50}, {-80, 45});
        parts.couponBody = &UIBuilder::Label(*root, "Body", {800, 50}, {-80, -10});
        parts.receivedDate = &UIBuilder::Label(*root, "ReceivedDate", {400, 50}, {450, -50});
        // The parts are moved in last, once every reference is set, because the component keeps
        // them and the local struct ends with the builder.
        root->AddComponent<CouponHistoryCell>(std::move(parts));
        return root;
    });
}
