/*
 * Builds and runs the dialog that asks before rubies are spent. RegisterTemplate registers two
 * builders, which differ in whether the window holds one item icon or an icon list. Once an
 * instance wakes, its buttons and the blocker around it are wired to Answer, which hands the
 * result to whoever opened the dialog. ShowSingle or ShowMulti then fills in the item, and both
 * use ShowCost for the title, the price and the choice of button. The dialog itself spends
 * nothing: it reads the ruby total and reports the player's choice.
 */
#include "shop/shop/ShopConfirmDialog.h"

#include <memory>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/UIConstant.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

// Each part is looked up before use, so a template without one of the buttons still wakes and the
// remaining ways to answer keep working.
void ShopConfirmDialog::Awake() {
    auto& animation = GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    BindViewAnimation(animation);
    animation.Show();
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
    if (engine::Button* button = _parts.cancelButton.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
    if (engine::Button* button = _parts.purchaseButton.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (engine::Button* button = _parts.rubyPurchaseButton.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Ok2); });
}

void ShopConfirmDialog::ShowSingle(const std::string& itemName, std::int32_t rubyCost, const ItemData& item) {
    // Checked before ShowCost, so a package template keeps its title and price untouched too.
    // ShowMulti differs: it fills in the cost even when there is no list.
    ItemIcon* icon = _parts.itemIconSingle.Get();
    if (!icon) return;
    ShowCost(itemName, rubyCost);
    icon->SetItem(item);
}

void ShopConfirmDialog::ShowMulti(const std::string& itemName, std::int32_t rubyCost,
                                  const std::vector<ItemData>& items) {
    ShowCost(itemName, rubyCost);
    if (ItemIconList* list = _parts.iconList.Get()) list->AddItemList(items);
}

void ShopConfirmDialog::ShowCost(const std::string& itemName, std::int32_t rubyCost) {
    if (engine::Text* title = _parts.titleText.Get())
        title->SetText(TextManager::Replace(TextManager::Get("ui_purchase_title"), "name", itemName));
    if (LocalizeText* price = _parts.purchaseText.Get()) price->SetReplaceValue(rubyCost);
    const std::int32_t total = UserManager::Instance().User->Ruby.GetTotal();
    if (engine::Text* before = _parts.beforeRuby.Get()) before->SetText(std::to_string(total));
    // Having exactly the price is enough: 100 rubies against a cost of 100 is no shortage and
    // leaves "0" in the normal colour. With 80 against 100 the text is a red "0", not -20.
    const bool shortage = total < rubyCost;
    if (engine::Text* after = _parts.afterRuby.Get()) {
        if (shortage) after->SetColor(UIConstant::GetUIColor(UIConstant::UIColor::FontRed));
        after->SetText(shortage ? "0" : std::to_string(total - rubyCost));
    }
    if (engine::GameObject* mark = _parts.rubyShortage.Get()) mark->SetActive(shortage);
    // The two buttons take opposite states because BuildDialog puts them at the same position;
    // with both active they would overlap.
    if (engine::Button* button = _parts.rubyPurchaseButton.Get()) button->GetGameObject().SetActive(shortage);
    if (engine::Button* button = _parts.purchaseButton.Get()) button->GetGameObject().SetActive(!shortage);
}

namespace {

std::unique_ptr<engine::GameObject> BuildDialog(const std::string& name, bool package) {
    using engine::GameObject;
    using Nimbel::UI::UIBuilder;
    auto root = std::make_unique<GameObject>(name);
    GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1200, 800}).window;
    // Collects references to the children as they are built. The component takes them in its
    // constructor, so it is added last, when the set is complete.
    ShopConfirmDialog::Parts parts;
    parts.titleText = &UIBuilder::Label(window, "Title", {1100, 80}, {0, 330});
    // Just one of iconList and itemIconSingle is filled; the other stays empty, which is what
    // ShowSingle and ShowMulti test for.
    if (package) {
        ItemIconList::Parts settings;
        ItemIconList& list = ItemIconList::Create(window, "IconList", {1000, 200}, settings);
        engine::RectTransform::Ensure(list.GetGameObject()).SetAnchoredPosition({0, 170});
        parts.iconList = &list;
    } else {
        ItemIcon& icon = ItemIcon::Create(window, "ItemIcon", {180, 180});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({0, 170});
        parts.itemIconSingle = &icon;
    }
    parts.beforeRuby = &UIBuilder::Label(window, "BeforeRuby", {300, 70}, {-200, 0});
    parts.afterRuby = &UIBuilder::Label(window, "AfterRuby", {300, 70}, {200, 0});
    GameObject& shortage = UIBuilder::Panel(window, "RubyShortage", {800, 70}, {0, -100});
    UIBuilder::LocalizedLabel(shortage, "Text", {800, 70}, "ui_shop_ruby_shortage_mark");
    parts.rubyShortage = &shortage;
    UIBuilder::ButtonParts purchase = UIBuilder::MakeButton(window, "Purchase", {-220, -300}, {360, 100});
    parts.purchaseButton = purchase.button;
    // The label is localized with a "price" placeholder, which ShowCost fills later through
    // SetReplaceValue. The other button labels are fixed texts.
    auto& price = purchase.label->GetGameObject().AddComponent<LocalizeText>(
        LocalizeText::Values{.textKey = "ui_shop_purchase", .replace = true, .replaceKey = "price"});
    parts.purchaseText = &price;
    UIBuilder::ButtonParts ruby = UIBuilder::MakeButton(window, "RubyPurchase", {-220, -300}, {360, 100});
    UIBuilder::Localize(*ruby.label, "ui_shop_to_ruby");
    parts.rubyPurchaseButton = ruby.button;
    UIBuilder::ButtonParts cancel = UIBuilder::MakeButton(window, "Cancel", {220, -300}, {360, 100});
    UIBuilder::Localize(*cancel.label, "ui_cancel");
    parts.cancelButton = cancel.button;
    root->AddComponent<ShopConfirmDialog>(std::move(parts));
    return root;
}

}  // namespace

void ShopConfirmDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    const Nimbel::UI::PrefabRegister prefabs;
    const std::string single = prefabs.ShopConfirmDialogSingle;
    const std::string multi = prefabs.ShopConfirmDialogMulti;
    // The name is captured by value because the builder runs after this function's local strings
    // are gone.
    templates.Register(single, [single] { return BuildDialog(single, false); });
    templates.Register(multi, [multi] { return BuildDialog(multi, true); });
}
