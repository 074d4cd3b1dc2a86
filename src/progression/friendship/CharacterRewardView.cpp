/*
 * Puts a friendship state on the dialog's widgets and feeds the reward list from its own copy of
 * the cells. Awake registers the view as the list's data source, Show replaces the copy and
 * reloads, and the list gets count, height and views through the callbacks at the end. A widget
 * that is not set is skipped.
 */
#include "progression/friendship/CharacterRewardView.h"

#include <stdexcept>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "playerdata/assets/AssetBundleName.h"
#include "progression/friendship/CharacterRewardCell.h"

void CharacterRewardView::Awake() {
    if (engine::RecycledList* list = _parts.list.Get()) list->SetDataSource(*this);
}

engine::Observable<engine::Unit> CharacterRewardView::OnClose() const {
    engine::Button* close = _parts.close.Get();
    return close ? close->OnClick() : engine::Observable<engine::Unit>();
}

engine::Observable<engine::Unit> CharacterRewardView::OnBlockerTap() const {
    Nimbel::UI::TouchBlocker* blocker = _parts.blocker.Get();
    return blocker ? blocker->OnClick() : engine::Observable<engine::Unit>();
}

void CharacterRewardView::Show(const CharacterRewardState& state) {
    if (engine::Text* level = _parts.levelText.Get()) level->SetText(state.LevelText);
    if (engine::Text* progress = _parts.progressText.Get()) progress->SetText(state.ProgressText);
    if (ProgressBar* bar = _parts.progressBar.Get()) bar->SetProgress(state.ProgressRate);
    // The sprite is named by the id in decimal, so resident 12 shows the sprite "12".
    if (engine::Image* stand = _parts.stand.Get())
        _spriteLoader.ReplaceSprite(Nimbel::AssetBundleName::GetCharacterStand(state.CharacterId),
                                    std::to_string(state.CharacterId), *stand);
    // Stored before the reload because the callbacks read _cells; the other way round the list
    // would be filled from the previous state.
    _cells = state.Cells;
    if (engine::RecycledList* list = _parts.list.Get()) list->ReloadData();
}

int32_t CharacterRewardView::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<int32_t>(_cells.size());
}

float CharacterRewardView::GetCellViewSize(engine::RecycledList&, int32_t) {
    return CharacterRewardCell::Height;
}

engine::ListCell& CharacterRewardView::GetCellView(engine::RecycledList& list, int32_t dataIndex, int32_t) {
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().CharacterRewardCellPrefab);
    auto* cell = dynamic_cast<CharacterRewardCell*>(&view);
    if (!cell) throw std::logic_error("the friendship list's cell template carries no reward cell");
    // A negative index turns into a huge size_t, so at() throws for it as it does past the end.
    cell->SetData(_cells.at(static_cast<size_t>(dataIndex)));
    return view;
}
