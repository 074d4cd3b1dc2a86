/*
 * Fills the detail pane for one hidden object; each part is optional, and a missing one is skipped
 * while the others are still set.
 */
#include "progression/collection/CollectionPuzzleItem.h"

#include "app/text/Word.h"

void CollectionPuzzleItem::SetData(std::int32_t itemId, bool isFound) {
    // A found item without a name text gets an empty title, not the question marks.
    if (engine::Text* title = _parts.title.Get())
        title->SetText(isFound ? Word::PuzzleItemName(itemId).Name.value_or("") : "???");
    if (engine::Text* description = _parts.description.Get()) description->SetText("");
    if (CollectionImage* image = _parts.image.Get()) {
        image->SetSilhouette(!isFound);
        image->SetPuzzleItem(itemId);
    }
    if (engine::GameObject* mark = _parts.foundMark.Get()) mark->SetActive(isFound);
}
