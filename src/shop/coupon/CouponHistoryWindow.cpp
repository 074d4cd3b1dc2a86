/*
 * Runs the history dialog, which keeps the entries it is given and serves them to its own list.
 * Awake connects the list and the ways to close; Show then stores the entries, reloads the list
 * and starts the opening animation. The list asks back through the three data source methods for
 * the row count, the row size and each filled row.
 */
#include "shop/coupon/CouponHistoryWindow.h"

#include <stdexcept>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/coupon/CouponHistoryCell.h"

void CouponHistoryWindow::Awake() {
    // Show plays the animation bound here, so Awake must have run before Show is called.
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.closeButton.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(*this);
    // The blocker may be absent; the close button and the back key then still close the window.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void CouponHistoryWindow::Show(History history) {
    // The entries must be in place before the reload, since the list reads its count and rows from
    // them.
    _dataList = std::move(history);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData();
    BoundAnimation()->Show();
}

std::int32_t CouponHistoryWindow::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_dataList.size());
}

float CouponHistoryWindow::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CouponHistoryCell::Height;
}

engine::ListCell& CouponHistoryWindow::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                                   std::int32_t) {
    // The row may have served another entry before, so its content is set afresh on each request.
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().CouponHistoryCellPrefab);
    auto* cell = dynamic_cast<CouponHistoryCell*>(&view);
    if (!cell) throw std::logic_error("the history cell template carries no CouponHistoryCell");
    // An index outside the entries throws. The entry itself is not tested for null, which relies
    // on CouponModel::RequestHistory leaving null ones out.
    cell->SetData(*_dataList.at(static_cast<std::size_t>(dataIndex)));
    return view;
}

void CouponHistoryWindow::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CouponHistoryWindow;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // The title, list and button go into the inner window, while the component goes on the
        // root that the template returns.
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_coupon_history");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 440});
        Parts parts;
        GameObject& list = UIBuilder::Panel(window, "List", {CouponHistoryCell::Width, 760}, {0, -20});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {700, 440}, {160, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        root->AddComponent<CouponHistoryWindow>(std::move(parts));
        return root;
    });
}
