/*
 * Shows the odds in a popup whose list gets its contents from outside: the caller hands in a data
 * source and, if wanted, a callback for created cells. Awake binds the animation and the close
 * button, and Show plays that animation. RegisterTemplate builds the window and registers the
 * table's templates along with it.
 */
#include "shop/gacha/GachaPercentageDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shop/gacha/GachaPercentageContent.h"

void GachaPercentageDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.closeButton.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
}

void GachaPercentageDialog::Show() {
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void GachaPercentageDialog::ScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    engine::RecycledList* list = _parts.scroller.Get();
    if (!list) return;
    // The source has to be in place before the reload, which builds the list from it.
    list->SetDataSource(std::move(source));
    list->ReloadData(0);
}

void GachaPercentageDialog::CellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}

void GachaPercentageDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    // The list's one cell is made from this template, so it is registered together with the
    // dialog.
    GachaPercentageContent::RegisterTemplate(templates);
    const std::string name = Nimbel::UI::PrefabRegister().GachaPercentageDialog;
    Nimbel::UI::UIBuilder::RegisterDialog(
        templates, name, {1400, 1000}, [](engine::GameObject& root, engine::GameObject& window) {
            using Nimbel::UI::UIBuilder;
            engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_gacha_percentage");
            engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 440});
            Parts parts;
            // As wide as the table and 760 high; a table of 9 rows is 120 + 80 * 9 = 840 and has
            // to scroll.
            engine::GameObject& list =
                UIBuilder::Panel(window, "List", {GachaPercentageContent::Width, 760}, {0, -20});
            parts.scroller = &list.AddComponent<engine::RecycledList>();
            UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -430});
            UIBuilder::Localize(*close.label, "ui_close");
            parts.closeButton = close.button;
            root.AddComponent<GachaPercentageDialog>(std::move(parts));
        });
}
