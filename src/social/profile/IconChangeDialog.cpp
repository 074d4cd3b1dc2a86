/*
 * Awake lists the offered icons and wires the grid and the buttons, Show finds the stored icon's
 * position in that list, and Start loads the cells. A tap on a cell reaches SelectCell, which
 * keeps the position and sends it through _onSelectCell to the created cells, so that they update
 * their marks together. The buttons, the blocker and the back key end in Hide, which turns a
 * position into an icon id and answers it. Awake must run before Show, which needs both the list
 * and the animation bound there.
 */
#include "social/profile/IconChangeDialog.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "masterdata/MasterData.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "social/profile/IconChangeCell.h"
#include "store/ItemType.h"

namespace {

// Icon 1 is everyone's; the others are offered once owned.
std::vector<std::shared_ptr<const IconMaster>> OfferedIcons() {
    std::vector<std::shared_ptr<const IconMaster>> icons;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Icon;
    // Without an icon table the list stays empty, and Hide then answers the stored icon for any
    // position.
    if (!table) return icons;
    const ManagedItem& items = *UserManager::Instance().User->ManagedItem;
    for (const auto& row : table->Array()) {
        if (row->id == 1 || items.GetCount(static_cast<std::int32_t>(ItemType::Icon), row->id) > 0)
            icons.push_back(row);
    }
    return icons;
}

}  // namespace

void IconChangeDialog::Awake() {
    _grid = std::make_shared<GridCellIndex>(
        GridCount, engine::Vector2{IconChangeCell::Size, IconChangeCell::Size}, CellMargin);
    _grid->Delegate = this;
    _grid->CellViewPrefab = Nimbel::UI::PrefabRegister().IconChangeCellPrefab;
    _grid->gridCellInstantiated = [this](engine::RecycledList& scroller, engine::ListCell& cell) {
        GridCellInstantiated(scroller, cell);
    };
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // The position is read at the click and not copied here, because Show sets it only after
    // Awake.
    if (engine::Button* close = _parts.closeButton.Get())
        Subscribe(close->OnClick(), [this] { Hide(_currentIconIndex); });
    if (engine::Button* change = _parts.changeButton.Get())
        Subscribe(change->OnClick(), [this] { Hide(_selectIndex); });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(_currentIconIndex); });
    // The list is taken once, so positions keep their meaning for as long as the dialog lives.
    _dataList = OfferedIcons();
    if (engine::RecycledList* list = _parts.scroller.Get()) {
        list->SetDataSource(_grid);
        // The callback holds the grid by plain pointer; _grid keeps the grid alive as long as this
        // dialog exists.
        list->SetCellCreated([grid = _grid.get()](engine::RecycledList& scroller, engine::ListCell& cell) {
            grid->CellViewInstantiated(scroller, cell);
        });
    }
}

void IconChangeDialog::Start() {
    // Loading waits for Start so that Show, called before the first frame, has already set the
    // selection that GridCellUpdated marks.
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData();
}

void IconChangeDialog::Show(std::int32_t currentIcon) {
    _currentIcon = currentIcon;
    // Stays -1 when the stored icon is not listed. With icons 1, 4 and 7, a stored 4 gives
    // position 1 and a stored 9 gives -1.
    _currentIconIndex = -1;
    for (std::size_t i = 0; i < _dataList.size(); ++i) {
        if (_dataList[i]->id == currentIcon) {
            _currentIconIndex = static_cast<std::int32_t>(i);
            break;
        }
    }
    BoundAnimation()->Show();
    // The stored icon starts as the selection, so the change button pressed without a tap on a
    // cell answers the stored icon.
    SelectCell(_currentIconIndex);
}

void IconChangeDialog::SelectCell(std::int32_t index) {
    // Kept before the cells are told, so that a cell filled later, which GridCellUpdated marks
    // from this field, agrees with those told now.
    _selectIndex = index;
    _onSelectCell.OnNext(index);
}

void IconChangeDialog::Hide(std::int32_t cellIndex) {
    // With three icons, positions 0 to 2 answer the id of that row, while -1 or 3 answers
    // _currentIcon.
    const bool listed = cellIndex >= 0 && static_cast<std::size_t>(cellIndex) < _dataList.size();
    Answer(listed ? _dataList[static_cast<std::size_t>(cellIndex)]->id : _currentIcon);
}

void IconChangeDialog::GridCellUpdated(engine::RecycledList&, engine::ListCell& view,
                                       std::int32_t dataIndex) {
    auto* cell = dynamic_cast<IconChangeCell*>(&view);
    if (!cell || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _dataList.size()) return;
    cell->SetData(*_dataList[static_cast<std::size_t>(dataIndex)]);
    // A reused cell may still carry the mark of its earlier position, so the mark is set again
    // along with the picture.
    cell->SelectCell(_selectIndex);
}

void IconChangeDialog::GridCellInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<IconChangeCell*>(&view);
    if (!cell) return;
    Subscribe(cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    engine::Ref<IconChangeCell> handle(*cell);
    // Tied to the cell's destroy token, since otherwise a destroyed cell would leave its listener
    // behind on _onSelectCell.
    Subscribe(_onSelectCell, [handle](std::int32_t index) {
        if (IconChangeCell* target = handle.Get()) target->SelectCell(index);
    }).AddTo(cell->DestroyCancellationToken());
}

void IconChangeDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().IconChangeDialog;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1500, 900}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_profile_change_icon");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 390});
        Parts parts;
        // Six cells and the five gaps between them: 6 * 196 + 5 * 30 = 1326, which fits the
        // window's 1500. A larger GridCount or CellMargin has to fit as well.
        const float width = GridCount * IconChangeCell::Size + (GridCount - 1) * CellMargin;
        GameObject& list = UIBuilder::Panel(window, "List", {width, 620}, {0, 20});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        UIBuilder::ButtonParts change = UIBuilder::MakeButton(window, "Change", {-180, -380});
        UIBuilder::Localize(*change.label, "ui_profile_change");
        parts.changeButton = change.button;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {180, -380});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        // Added last because the constructor takes the finished parts, which Awake then reads to
        // subscribe to the buttons.
        root->AddComponent<IconChangeDialog>(std::move(parts));
        return root;
    });
}
