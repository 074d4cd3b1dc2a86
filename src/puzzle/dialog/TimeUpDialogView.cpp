/*
 * Draws the model's item list and booster stock into the dialog's icons, skipping an icon part
 * that is not there.
 */
#include "puzzle/dialog/TimeUpDialogView.h"

#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/dialog/TimeUpDialogModel.h"

void TimeUpDialogView::Init(const TimeUpDialogModel& model) {
    if (ItemIconList* list = _parts.iconList.Get()) list->AddItemList(model.ItemList);
    UpdateCount(model.ExtendItemCount);
}

// Serves both the first drawing and later stock changes, replacing the icon's whole item each
// time.
void TimeUpDialogView::UpdateCount(std::int32_t count) {
    if (ItemIcon* icon = _parts.extendTimeIcon.Get())
        icon->SetItem(ItemData(ItemType::Booster, static_cast<std::int32_t>(BoosterType::ExtendTime), count));
}
