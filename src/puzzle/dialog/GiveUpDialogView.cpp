/*
 * Adds one icon for each dropped item, in order; without a list nothing happens.
 */
#include "puzzle/dialog/GiveUpDialogView.h"

#include "puzzle/dialog/GiveUpDialogModel.h"

void GiveUpDialogView::Init(const GiveUpDialogModel& model) {
    ItemIconList* list = _parts.iconList.Get();
    if (!list) return;
    for (const ItemData& item : model.ItemList) list->AddItem(item);
}
