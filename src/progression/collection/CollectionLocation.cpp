#include "progression/collection/CollectionLocation.h"

#include <string>

#include "app/text/Word.h"

void CollectionLocation::SetData(std::int32_t skinId) {
    const Word::NameData name = Word::LocationSkinName(skinId);
    if (engine::Text* title = _parts.title.Get()) title->SetText(name.Name.value_or(""));
    if (engine::Text* description = _parts.description.Get())
        description->SetText(name.Description.value_or(""));
    // The pane's material stays as it is: only the grid shows what is not held.
    if (CollectionImage* image = _parts.image.Get()) image->SetLocationSkin(skinId);
}
