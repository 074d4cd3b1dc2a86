/*
 * Shows the friend menu's state through its parts and turns a click of the search button into a
 * stream of search texts. The list and the search area take turns, while the result row and the
 * tips stay hidden from Init until they are asked for. Each part is fetched at the moment of use,
 * and a missing one skips its own step.
 */
#include "social/friend/FriendMenuView.h"

void FriendMenuView::Awake() {
    if (engine::Button* search = _parts.search.Get()) {
        Subscribe(search->OnClick(), [this] {
            // The text is read at the click, not at the subscription; without an input part an
            // empty string is published.
            const engine::InputField* input = _parts.input.Get();
            _onBeginSearch.OnNext(input ? input->GetText() : std::string());
        });
    }
}

void FriendMenuView::Init(const ProfileSave& profile) {
    if (ProfileHeader* header = _parts.profile.Get()) {
        const ExpData exp = profile.GetExpData();
        header->SetLevel(profile.Level);
        header->SetXp(exp.CurrentXp, exp.MaxXp);
        header->SetProfile(profile.UserName.value_or(""), profile.Icon);
    }
    if (engine::Text* id = _parts.userId.Get()) id->SetText(std::to_string(profile.Id));
    if (FriendMenuCell* result = _parts.searchResultCell.Get()) result->GetGameObject().SetActive(false);
    if (TipsLayer* tips = _parts.tipsLayer.Get()) tips->GetGameObject().SetActive(false);
}

void FriendMenuView::ChangeTab(const std::string& tabName) {
    if (ButtonGroup* tabs = _parts.tab.Get()) tabs->SetActiveButton(tabName);
}

void FriendMenuView::SetActiveScroller(bool active) {
    engine::RecycledList* list = _parts.scroller.Get();
    if (list) list->GetGameObject().SetActive(active);
    if (engine::GameObject* search = _parts.searchContainer.Get()) search->SetActive(!active);
    // Showing the list reloads it from row 0 once it is active, so the rows of the tab shown
    // before do not linger; hiding it reloads nothing.
    if (active && list) list->ReloadData(0);
}

void FriendMenuView::SetSearchResult(const FriendMenuCellData& cellData) {
    FriendMenuCell* cell = _parts.searchResultCell.Get();
    if (!cell) return;
    cell->GetGameObject().SetActive(true);
    cell->SetData(cellData);
}

void FriendMenuView::HideSearchResult() {
    // Clearing the text starts no search, since _onBeginSearch is fed by the button's click alone.
    if (engine::InputField* input = _parts.input.Get()) input->SetText("");
    if (FriendMenuCell* cell = _parts.searchResultCell.Get()) cell->GetGameObject().SetActive(false);
}

void FriendMenuView::ShowTips(const std::string& textKey) {
    if (TipsLayer* tips = _parts.tipsLayer.Get()) tips->ShowTips(textKey);
}

void FriendMenuView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void FriendMenuView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}
