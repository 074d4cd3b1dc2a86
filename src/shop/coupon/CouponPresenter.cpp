/*
 * Joins the present box's buttons, list and model, and builds the window's object tree. The
 * template puts a view holding references to the built parts on the root, then the presenter. Once
 * subscribed, clicks go to the model, and the model's empty flag comes back to redraw the view.
 */
#include "shop/coupon/CouponPresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/coupon/CouponCell.h"

void CouponPresenter::SubscribeEvent() {
    CouponModel* model = Model();
    CouponView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickHistory(), [model] { model->ShowHistory(); });
    Subscribe(view.OnClickReceiveAll(), [model] { model->ReceiveAll(); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    // The flag passes straight through, so a failed load redraws nothing and the window stays as
    // it was.
    Subscribe(model->OnUpdateData(), [&view](bool empty) { view.ReloadData(empty); });
    // A window without a touch blocker has no close on an outside tap.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void CouponPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CouponWindow;
    // The builder can run after this function has returned, so it keeps its own copy of the name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_coupon_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 440});
        CouponView::Parts parts;
        GameObject& list = UIBuilder::Panel(window, "List", {CouponCell::Width, 720}, {0, 0});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        GameObject& empty = UIBuilder::Panel(window, "NoItems", {1200, 120}, {0, 0});
        UIBuilder::LocalizedLabel(empty, "Text", {1200, 120}, "ui_coupon_no_items");
        // Hidden until a load reports an empty box; otherwise the notice would show while the
        // first load is still running.
        empty.SetActive(false);
        parts.noItems = &empty;
        const auto button = [&window](const std::string& buttonName, engine::Vector2 position,
                                      const std::string& textKey) {
            UIBuilder::ButtonParts made = UIBuilder::MakeButton(window, buttonName, position);
            UIBuilder::Localize(*made.label, textKey);
            return made.button;
        };
        parts.history = button("History", {-300, -420}, "ui_coupon_history");
        parts.receiveAll = button("ReceiveAll", {300, -420}, "ui_coupon_receive_all");
        // Close has its own size, so it does not go through the button helper.
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {700, 440}, {160, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        // The parts are complete before they are moved into the view, and the view is on the root
        // before the presenter that works on it.
        root->AddComponent<CouponView>(std::move(parts));
        root->AddComponent<CouponPresenter>();
        return root;
    });
}
