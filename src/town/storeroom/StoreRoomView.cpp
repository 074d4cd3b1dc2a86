/*
 * Turns the model's events into what the window shows. A tab change chooses between the list with
 * its detail and the empty panel, and between the deco and location panels; a focus event then
 * fills the panel or hides its container. The detail is seen only while both the information panel
 * and the container inside it are active.
 */
#include "town/storeroom/StoreRoomView.h"

#include <string>

#include "app/text/TextManager.h"
#include "app/text/Word.h"

namespace {

// A reference that yields no object is passed over, so one absent part does not stop the rest of
// an update.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void StoreRoomView::TabChanged(const StoreRoomModel::TabData& tab) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(tab.TabName);
    SetActive(_parts.empty, tab.IsEmpty);
    SetActive(_parts.information, !tab.IsEmpty);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->GetGameObject().SetActive(!tab.IsEmpty);
    // An owned ground with an empty list has all its decos placed; otherwise there is nothing to
    // show.
    SetText(_parts.emptyText, TextManager::Get(tab.Exist ? "ui_map_all_placed" : "ui_map_store_nothing"));
    // The inner panels keep their state, since the information panel around them is already
    // hidden.
    if (tab.IsEmpty) return;
    const bool location = tab.TabType == StoreRoomTabType::Location;
    SetActive(_parts.deco, !location);
    if (LocationSkinContentView* skin = _parts.location.Get()) skin->GetGameObject().SetActive(location);
    // The model now serves another tab's cells, so the rows on show have to be read again.
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void StoreRoomView::SelectDeco(const std::optional<StoreRoomModel::StoreRoomData>& data) {
    SetActive(_parts.container, data.has_value());
    if (!data || !data->Master) return;
    const DecoMaster& deco = *data->Master;
    if (IconImage* image = _parts.decoImage.Get()) image->Replace(ItemType::Deco, deco.id);
    SetText(_parts.title, Word::DecoName(deco.id));
    // The free count, not the total: 3 owned with 2 free reads x 2.
    SetText(_parts.count, "x " + std::to_string(data->Stock));
    SetText(_parts.size, std::to_string(deco.size_x) + " x " + std::to_string(deco.size_y));
    SetText(_parts.bonus, "");
}

void StoreRoomView::SelectLocationSkin(const std::optional<LocationSkinCellData>& data) {
    SetActive(_parts.container, data.has_value());
    if (!data) return;
    if (LocationSkinContentView* skin = _parts.location.Get()) skin->SetSkin(*data);
}

// The scroller has to be set already; this call and the next use it without a check.
void StoreRoomView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    _parts.scroller->SetDataSource(std::move(source));
}

void StoreRoomView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    _parts.scroller->SetCellCreated(std::move(callback));
}
