/*
 * Shows one shop row in a list cell and reports taps on it. SetData first brings the cell back to
 * a common state, then passes the row's record to the setter for its type, which hides what that
 * type does not need and fills in the texts, icon and price. Awake turns taps on the two buttons
 * into row indexes on two subjects, so buying and showing details are left to whoever subscribes.
 * RegisterTemplate builds the object tree that these methods work on.
 */
#include "shop/shop/ShopCell.h"

#include <memory>
#include <string>
#include <tuple>

#include "app/stack/UIConstant.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "app/time/DateUtil.h"
#include "assets/IconManager.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/shop/ShopModel.h"
#include "engine/ui/RectTransform.h"

namespace {

// An unset part is skipped, here and in the helpers below, so a cell built with fewer parts can
// still take a row.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Switches the object that carries the component, so its children go with it: hiding rubyAmount
// also hides the icon and text inside it.
template <class T>
void SetActiveOf(const engine::Ref<T>& component, bool active) {
    if (T* target = component.Get()) target->GetGameObject().SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* target = button.Get()) target->SetInteractable(interactable);
}

}  // namespace

void ShopCell::Awake() {
    // The index is read at the tap, not when subscribing, so it is the one the cell holds at that
    // moment.
    if (engine::Button* button = _parts.infoButton.Get())
        Subscribe(button->OnClick(), [this] { _onClickInfo.OnNext(DataIndex()); });
    if (engine::Button* button = _parts.purchaseButton.Get())
        Subscribe(button->OnClick(), [this] { _onClickPurchase.OnNext(DataIndex()); });
}

void ShopCell::SetData(const ShopCellData& row) {
    // The cell may have shown a row of another type before, and the setters mostly switch parts
    // off. Without this reset, a package shown after a ruby pack would have no info button and no
    // price, since SetPackage does not turn them back on. The two title plates are left out
    // because each setter sets both.
    SetActive(_parts.soldOut, true);
    SetActive(_parts.remainTime, true);
    SetActive(_parts.infoBalloon, true);
    SetActiveOf(_parts.infoButton, true);
    SetActiveOf(_parts.itemAmount, true);
    SetActiveOf(_parts.sale, true);
    SetActive(_parts.note, true);
    SetActiveOf(_parts.rubyIcon, true);
    SetActiveOf(_parts.rubyAmount, true);
    // A sold-out package disables both buttons, and SetRuby and SetBooster do not touch that
    // state, so it has to be undone here.
    SetInteractable(_parts.purchaseButton, true);
    SetInteractable(_parts.infoButton, true);
    switch (row.Type) {
        case ShopType::Limited:
            SetPackage(row.PackageData);
            break;
        case ShopType::Ruby:
            SetRuby(row.RubyData);
            break;
        case ShopType::Booster:
            SetBooster(row.BoosterData);
            break;
        default:
            break;
    }
}

// Without an icon manager the sprite is cleared, so the picture of an earlier row does not stay.
// The size is taken after the sprite is set because it comes from the sprite. The anchored
// position can be copied as it is because the template makes the icon and both anchors direct
// children of the row.
void ShopCell::PlaceIcon(const std::string& resourceId, const engine::Ref<engine::GameObject>& anchor) {
    engine::Image* icon = _parts.itemIcon.Get();
    if (!icon) return;
    IconManager* icons = IconManager::Instance();
    icon->SetSprite(icons ? icons->GetShopIcon(resourceId) : nullptr);
    icon->SetNativeSize();
    if (engine::GameObject* place = anchor.Get())
        engine::RectTransform::Ensure(icon->GetGameObject())
            .SetAnchoredPosition(engine::RectTransform::Ensure(*place).AnchoredPosition());
}

void ShopCell::SetPackage(const ShopCellData::PackageCellData& data) {
    SetActive(_parts.titleBasePackage, true);
    SetActive(_parts.titleBase, false);
    SetText(_parts.titleText, Word::ShopItemName(data.ShopId));
    // One label serves all types and SetData does not reset its colour, so each setter has to
    // choose it; otherwise a ruby pack shown after a package would keep the black title.
    if (engine::Text* title = _parts.titleText.Get())
        title->SetColor(UIConstant::GetUIColor(UIConstant::UIColor::FontBlack));
    SetActiveOf(_parts.itemAmount, false);
    SetActiveOf(_parts.sale, false);
    PlaceIcon(data.ResourceId, _parts.packageIconPos);

    // Needs a loaded player, as the user and the shop record are used without a check. With a
    // limit of 3 and 1 bought, the package is available and the note gets 2 and 3; with 3 bought,
    // the cover is shown, both buttons are disabled and the note gets 0 and 3.
    const std::int32_t bought = UserManager::Instance().User->Shop->GetPackagePurchasedCount(data.ShopId);
    const bool available = bought < data.PurchaseLimitCount;
    SetActive(_parts.soldOut, !available);
    SetInteractable(_parts.purchaseButton, available);
    SetInteractable(_parts.infoButton, available);
    SetText(_parts.noteText, Word::ShopPurchaseCount(data.PurchaseLimitCount - bought, data.PurchaseLimitCount));
    // The duration was measured when the row data was built, so this text does not count down by
    // itself; it changes when SetData gets newly built data.
    SetText(_parts.remainTimeText,
            TextManager::Replace(TextManager::Get("ui_shop_remaining"), "time",
                                 Nimbel::DateUtil::RemainingTimeToString(data.DisplayDuration, true)));
    SetActive(_parts.infoBalloon, false);
    if (ShopCellRubyAmount* price = _parts.rubyAmount.Get()) price->SetAmount(data.Price);
}

void ShopCell::SetRuby(const ShopCellData::RubyCellData& data) {
    SetActive(_parts.titleBase, true);
    SetActive(_parts.titleBasePackage, false);
    SetText(_parts.titleText, Word::ShopItemName(data.ShopId));
    if (engine::Text* title = _parts.titleText.Get())
        title->SetColor(UIConstant::GetUIColor(UIConstant::UIColor::FontWhite));
    SetActive(_parts.infoBalloon, false);
    SetActiveOf(_parts.infoButton, false);
    SetActiveOf(_parts.rubyIcon, false);
    SetActiveOf(_parts.rubyAmount, false);
    SetActive(_parts.soldOut, false);
    // The badge and the time plate go together: off sale both are hidden, and the text written to
    // the plate's label further down is not seen.
    SetActiveOf(_parts.sale, data.IsSale);
    SetActive(_parts.remainTime, data.IsSale);
    // The badge gets the pack's plain total and the percentage and works out the raised amount
    // itself: 100 and 20 show as 120. Passing an already raised total would count the sale twice.
    if (data.IsSale)
        if (ShopCellSale* sale = _parts.sale.Get()) sale->SetSaleAmount(data.TotalRuby, data.SalePercentage);
    PlaceIcon(data.ResourceId, _parts.defaultIconPos);
    if (UserManager::Instance().User->Shop->IsFirstSale(data.ProductId))
        SetText(_parts.remainTimeText, TextManager::Get("ui_shop_first_sale"));
    else
        SetText(_parts.remainTimeText,
                TextManager::Replace(TextManager::Get("ui_shop_sale"), "sale", data.SalePercentage));
    // The amount is the total without the sale, while the free part in the note already includes
    // the bonus. A pack of 100 paid rubies at 20% shows 100 here and passes 100 and 20 to the
    // note.
    SetText(_parts.itemAmount, Word::ShopCount(data.TotalRuby));
    SetText(_parts.noteText, Word::ShopBonus(data.PaidRuby, data.FreeRuby));
}

void ShopCell::SetBooster(const ShopCellData::BoosterCellData& data) {
    SetActive(_parts.titleBase, true);
    SetActive(_parts.titleBasePackage, false);
    SetText(_parts.titleText, Word::ShopItemName(data.ShopId));
    if (engine::Text* title = _parts.titleText.Get())
        title->SetColor(UIConstant::GetUIColor(UIConstant::UIColor::FontWhite));
    SetActive(_parts.remainTime, false);
    SetActive(_parts.infoBalloon, false);
    SetActiveOf(_parts.infoButton, false);
    SetActive(_parts.soldOut, false);
    SetActiveOf(_parts.sale, false);
    PlaceIcon(data.ResourceId, _parts.defaultIconPos);
    // The note is optional for boosters. Its whole panel is hidden when the text is empty, which
    // also keeps the note of an earlier row out of sight.
    const std::string note = Word::ShopDisplay(data.ShopId);
    SetActive(_parts.note, !note.empty());
    if (!note.empty()) SetText(_parts.noteText, note);
    SetText(_parts.itemAmount, Word::ShopCount(data.Item.Count));
    if (ShopCellRubyAmount* price = _parts.rubyAmount.Get()) price->SetAmount(data.Price);
}

void ShopCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().ShopCellPrefab;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // The height comes from ShopModel, so the row's size and the model's cell height cannot
        // drift apart.
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, ShopModel::CellHeight});
        Parts parts;
        // Both title plates are built for every cell: SetPackage shows the wide one, the other two
        // setters the narrow one.
        GameObject& titleBase = UIBuilder::ImagePanel(*root, "TitleBase", {700, 70}).GetGameObject();
        engine::RectTransform::Ensure(titleBase).SetAnchoredPosition({-300, 140});
        parts.titleBase = &titleBase;
        GameObject& titlePackage = UIBuilder::ImagePanel(*root, "TitleBasePackage", {1400, 70}).GetGameObject();
        engine::RectTransform::Ensure(titlePackage).SetAnchoredPosition({0, 140});
        parts.titleBasePackage = &titlePackage;
        parts.titleText = &UIBuilder::Label(*root, "Title", {1200, 70}, {0, 140});
        // These two panels only mark places. PlaceIcon reads their positions, so moving one moves
        // the icon for the row types that use it: packages the second, ruby packs and boosters the
        // first.
        parts.defaultIconPos = &UIBuilder::Panel(*root, "DefaultIconPos", {10, 10}, {-550, -20});
        parts.packageIconPos = &UIBuilder::Panel(*root, "PackageIconPos", {10, 10}, {-400, -20});
        // Gets no position here, because PlaceIcon sets it with each row.
        engine::Image& icon = UIBuilder::ImagePanel(*root, "ItemIcon", {200, 200});
        icon.SetRaycastTarget(false);
        parts.itemIcon = &icon;
        GameObject& remain = UIBuilder::Panel(*root, "RemainTime", {400, 60}, {450, 140});
        parts.remainTime = &remain;
        parts.remainTimeText = &UIBuilder::Label(remain, "Text", {400, 60});
        parts.itemAmount = &UIBuilder::Label(*root, "ItemAmount", {400, 80}, {-150, 20});
        GameObject& note = UIBuilder::Panel(*root, "Note", {600, 60}, {-150, -80});
        parts.note = &note;
        parts.noteText = &UIBuilder::Label(note, "Text", {600, 60});

        GameObject& sale = UIBuilder::Panel(*root, "Sale", {240, 120}, {150, 40});
        ShopCellSale::Parts saleParts;
        // Each entry pairs the address of a field in saleParts with the object's name and x
        // offset, so the loop can fill all three fields. The offsets matter beyond the
        // backgrounds: ShopCellSale moves the amount to the x of the one it shows.
        for (auto [field, label, x] : {std::tuple{&saleParts.digits2, "Digits2", -20.0f},
                                       std::tuple{&saleParts.digits3, "Digits3", 0.0f},
                                       std::tuple{&saleParts.digits4, "Digits4", 20.0f}}) {
            engine::Image& background = UIBuilder::ImagePanel(sale, label, {200, 100});
            engine::RectTransform::Ensure(background.GetGameObject()).SetAnchoredPosition({x, 0});
            background.SetRaycastTarget(false);
            *field = &background.GetGameObject();
        }
        saleParts.saleAmount = &UIBuilder::Label(sale, "SaleAmount", {200, 100});
        parts.sale = &sale.AddComponent<ShopCellSale>(std::move(saleParts));

        GameObject& balloon = UIBuilder::ImagePanel(*root, "InfoBalloon", {300, 80}).GetGameObject();
        engine::RectTransform::Ensure(balloon).SetAnchoredPosition({300, -120});
        parts.infoBalloon = &balloon;
        parts.infoButton = UIBuilder::MakeButton(*root, "Info", {300, -20}, {120, 90}).button;
        UIBuilder::ButtonParts purchase = UIBuilder::MakeButton(*root, "Purchase", {560, -40}, {300, 120});
        parts.purchaseButton = purchase.button;
        // The button's own label is not used; the ruby icon and amount built below as its children
        // take its place.
        purchase.label->GetGameObject().SetActive(false);
        GameObject& buttonObject = purchase.button->GetGameObject();
        engine::Image& rubyIcon = UIBuilder::ImagePanel(buttonObject, "RubyIcon", {60, 60});
        rubyIcon.SetRaycastTarget(false);
        parts.rubyIcon = &rubyIcon;
        GameObject& amount = UIBuilder::Panel(buttonObject, "RubyAmount", {240, 80});
        engine::Image& amountIcon = UIBuilder::ImagePanel(amount, "Icon", {60, 60});
        amountIcon.SetRaycastTarget(false);
        engine::Text& amountText = UIBuilder::Label(amount, "Text", {160, 80});
        parts.rubyAmount = &amount.AddComponent<ShopCellRubyAmount>(ShopCellRubyAmount::Parts{&amountIcon, &amountText});

        // Covers the whole row but does not take taps, so it does not block the buttons beneath.
        // What stops a purchase of a sold-out package is SetPackage disabling them.
        GameObject& soldOut = UIBuilder::ImagePanel(*root, "SoldOut", {Width, ShopModel::CellHeight}).GetGameObject();
        soldOut.GetComponent<engine::Image>()->SetRaycastTarget(false);
        parts.soldOut = &soldOut;
        // Comes last because the parts are moved into the component and have to be complete by
        // then.
        root->AddComponent<ShopCell>(std::move(parts));
        return root;
    });
}
