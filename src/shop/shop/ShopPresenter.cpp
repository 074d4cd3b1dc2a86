/*
 * Opens the shop window on the global stack, builds its template, and links the view's clicks with
 * the model's actions. Both opening functions check the tutorial first, then hand Open a callback
 * that runs Show, so the tab and the disabled tabs are put in the model as the window starts to
 * come in. From then on a click goes to the model and the view changes when the model reports back
 * through OnInit or OnSwitchMode. Hiding ends in OnHidden, which tells the subscribers of
 * OnPostHide.
 */
#include "shop/shop/ShopPresenter.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "shop/shop/ShopCell.h"
#include "shop/shop/ShopConfirmDialog.h"
#include "shop/shop/ShopTypeTab.h"

using Nimbel::UI::GlobalCanvas;

void ShopPresenter::OpenShop(ShopType firstViewType) {
    if (!UserManager::Instance().IsTutorialFinished()) return;
    GlobalCanvas::UIStack().Open<ShopPresenter>(GlobalCanvas::Prefabs().ShopWindow,
                                                [firstViewType](ShopPresenter& shop) { shop.Show(firstViewType); });
}

void ShopPresenter::OpenShopFromPuzzle(ShopType firstViewType, std::function<void()> onPostHide) {
    if (!UserManager::Instance().IsTutorialFinished()) return;
    ShopPresenter& shop = GlobalCanvas::UIStack().Open<ShopPresenter>(
        GlobalCanvas::Prefabs().ShopWindow, [firstViewType](ShopPresenter& opened) {
            // The first tab is not checked against this list: opened on Limited, which is disabled
            // here, the window comes up with no tab selected.
            opened.Show(firstViewType, {ShopType::Limited, ShopType::Recycle, ShopType::Heart});
        });
    // Calling an empty std::function throws, so the subscription is made only when there is
    // something to run.
    if (onPostHide) shop.Subscribe(shop.OnPostHide(), [onPostHide = std::move(onPostHide)] { onPostHide(); });
}

// Both values replace the earlier ones, so the default empty list clears a former list of disabled
// tabs. Without a model only the animation runs.
void ShopPresenter::Show(ShopType tabType, std::vector<ShopType> disableList) {
    if (ShopModel* model = Model()) {
        model->CurrentTab = tabType;
        model->DisableTabList = std::move(disableList);
    }
    ViewAnimation().Show();
}

// The event goes out before the base class handles the hiding, so subscribers run ahead of
// whatever StackedGroup does with the hidden window.
void ShopPresenter::OnHidden() {
    _onPostHide.OnNext(engine::Unit{});
    StackedGroup::OnHidden();
}

void ShopPresenter::SubscribeEvent() {
    ShopModel* model = Model();
    ShopView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickNote(), [model] { model->DisplayNote(); });
    Subscribe(view.OnClickHeartRecover(), [model] { model->RecoverHeart(); });
    // A tap only asks the model. The tab on screen changes when OnSwitchMode answers, so a tap on
    // a disabled tab leaves the view as it is.
    Subscribe(view.OnClickTab(), [model](ShopType type) { model->SwitchMode(type); });
    Subscribe(model->OnInit(), [&view](ShopModel* initialised) { view.Init(*initialised); });
    Subscribe(model->OnSwitchMode(), [&view](const std::string& tab) { view.SwitchTab(tab); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    view.SetCellViewInstantiated(
        [model](engine::RecycledList& list, engine::ListCell& cell) { model->CellViewInstantiated(list, cell); });
    // A window without a blocker still works; it just cannot be closed by a tap beside it.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void ShopPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    ShopCell::RegisterTemplate(templates);
    ShopConfirmDialog::RegisterTemplate(templates);
    const std::string name = Nimbel::UI::PrefabRegister().ShopWindow;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1700, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_shop_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 450});

        GameObject& tabs = UIBuilder::Panel(window, ShopView::TabsName, {1600, 90}, {0, 360});
        struct Tab {
            std::string_view name;
            const char* label;
            float x;
        };
        // The centres lie 320 apart and the buttons are 300 wide, which leaves a gap of 20 between
        // neighbours.
        const Tab tabList[] = {
            {ShopTypeTab::TabNameLimited, "ui_shop_tab_limited", -640},
            {ShopTypeTab::TabNameRuby, "ui_shop_tab_ruby", -320},
            {ShopTypeTab::TabNameBooster, "ui_shop_tab_booster", 0},
            {ShopTypeTab::TabNameHeart, "ui_shop_tab_heart", 320},
            {ShopTypeTab::TabNameRecycle, "ui_shop_tab_recycle", 640},
        };
        for (const Tab& tab : tabList) {
            // The object's name is the tab's key: clicks report it and ShopTypeTab turns it back
            // into a type. A name it does not know would act as Booster.
            UIBuilder::ButtonParts button = UIBuilder::MakeButton(tabs, std::string(tab.name), {tab.x, 0}, {300, 90});
            UIBuilder::Localize(*button.label, tab.label);
        }
        ShopView::Parts parts;
        parts.tabGroup = &tabs.AddComponent<ButtonGroup>();
        // Same height and offset as HeartLayer below, because the two share this space and
        // SwitchTab shows one of them at a time.
        GameObject& list = UIBuilder::Panel(window, "List", {ShopCell::Width, 780}, {0, -80});
        parts.scroller = &list.AddComponent<engine::RecycledList>();

        GameObject& heart = UIBuilder::Panel(window, "HeartLayer", {1500, 780}, {0, -80});
        engine::Text& cost = UIBuilder::Label(heart, "HeartCost", {800, 80}, {0, 150});
        // The text has a placeholder for the price, which ShopView::Init fills in; the refill text
        // below works the same way.
        parts.heartCostText = &cost.GetGameObject().AddComponent<LocalizeText>(
            LocalizeText::Values{.textKey = "ui_shop_heart_cost", .replace = true, .replaceKey = "gem"});
        engine::Text& refill = UIBuilder::Label(heart, "HeartRecover", {800, 80}, {0, 50});
        parts.heartRecoverText = &refill.GetGameObject().AddComponent<LocalizeText>(
            LocalizeText::Values{.textKey = "ui_shop_heart_recover", .replace = true, .replaceKey = "heart"});
        UIBuilder::ButtonParts recover = UIBuilder::MakeButton(heart, "Recover", {0, -150}, {400, 120});
        UIBuilder::Localize(*recover.label, "ui_shop_heart_recover_button");
        parts.heartRecoverButton = recover.button;
        // Starts hidden, and stays so when the shop opens on a disabled tab and no switch takes
        // place.
        heart.SetActive(false);
        parts.heartLayer = &heart;

        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {780, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        UIBuilder::ButtonParts note = UIBuilder::MakeButton(window, "Note", {-700, 450}, {240, 70});
        UIBuilder::Localize(*note.label, "ui_shop_note");
        parts.noteButton = note.button;
        // The parts are moved into the view, so all handles must be set before this line.
        root->AddComponent<ShopView>(std::move(parts));
        root->AddComponent<ShopPresenter>();
        return root;
    });
}
