/*
 * Shows the model's state in the shop window and turns button clicks into streams for the
 * presenter. Init fills in the heart texts and covers the disabled tabs; SwitchTab then shows
 * either the heart panel or the list. The list gets its rows from the data source set here, so the
 * source has to be in place before a switch reloads it.
 */
#include "shop/shop/ShopView.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/shop/ShopModel.h"
#include "shop/shop/ShopTypeTab.h"

// Run it once per window: each call adds covers and removes none. The model's DisableTabList must
// be filled before.
void ShopView::Init(const ShopModel& model) {
    if (LocalizeText* cost = _parts.heartCostText.Get())
        cost->SetReplaceValue(Tarka::Setting::MasterData::Instance().Setting()->heart_recover_gem);
    if (LocalizeText* refill = _parts.heartRecoverText.Get())
        refill->SetReplaceValue(UserManager::Instance().User->Heart->GetHeartData().MaxHeart);
    ButtonGroup* tabs = _parts.tabGroup.Get();
    if (!tabs) return;
    for (const engine::Ref<engine::Button>& handle : tabs->Buttons()) {
        engine::Button* button = handle.Get();
        if (!button) continue;
        engine::GameObject& object = button->GetGameObject();
        const ShopType type = ShopTypeTab::NameToType(object.Name());
        // Tabs missing from the list are left bare.
        if (std::ranges::find(model.DisableTabList, type) == model.DisableTabList.end()) continue;
        engine::GameObject& cover = engine::Engine::Instance().CreateObject(DisableName, &object.GetTransform());
        engine::RectTransform& rect = engine::RectTransform::Ensure(cover);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({0, 0});
        auto& image = cover.AddComponent<engine::Image>();
        // Using the tab's own sprite makes the dark cover follow the shape of the button.
        if (const auto* base = object.GetComponent<engine::Image>()) image.SetSprite(base->GetSprite());
        image.SetType(engine::Image::Type::Sliced);
        image.SetColor({0, 0, 0, 0.5f});
        // The tab stays clickable through its cover.
        image.SetRaycastTarget(false);
    }
}

void ShopView::SwitchTab(const std::string& tabName) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(tabName);
    // An unknown name counts as Booster, so it shows the list.
    const bool heart = ShopTypeTab::NameToType(tabName) == ShopType::Heart;
    if (engine::GameObject* layer = _parts.heartLayer.Get()) layer->SetActive(heart);
    engine::RecycledList* list = _parts.scroller.Get();
    if (!list) return;
    list->GetGameObject().SetActive(!heart);
    // Reloads only after the list is active again. On the heart tab it is skipped, so the hidden
    // list keeps its former rows until the next switch.
    if (!heart) list->ReloadData(0);
}

void ShopView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void ShopView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}

// The group reports the button's name; translating it here keeps names out of the presenter.
engine::Observable<ShopType> ShopView::OnClickTab() const {
    return _parts.tabGroup->OnClick().Select(
        [](const std::string& name) { return ShopTypeTab::NameToType(name); });
}

engine::Observable<engine::Unit> ShopView::OnClickClose() const {
    return _parts.closeButton->OnClick();
}

engine::Observable<engine::Unit> ShopView::OnClickNote() const {
    return _parts.noteButton->OnClick();
}

engine::Observable<engine::Unit> ShopView::OnClickHeartRecover() const {
    return _parts.heartRecoverButton->OnClick();
}
