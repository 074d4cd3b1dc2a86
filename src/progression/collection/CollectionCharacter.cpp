/*
 * Fills the resident's pane from one entry, skipping a widget that is not there. Nothing is kept
 * between calls except what the sprite loader holds.
 */
#include "progression/collection/CollectionCharacter.h"

#include <string>

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "playerdata/assets/AssetBundleName.h"

void CollectionCharacter::SetData(const CollectionCellData::Character& data) {
    const std::int32_t id = data.Master.id;
    const Word::NameData name = Word::CharacterName(id);
    // A resident without a name clears the label, so the last one's name does not remain.
    if (engine::Text* title = _parts.title.Get()) title->SetText(name.Name.value_or(""));
    if (engine::Text* description = _parts.description.Get())
        description->SetText(data.ProfileUnlocked ? name.Description.value_or("")
                                                  : TextManager::Get("ui_unlock_profile"));
    if (engine::Text* level = _parts.level.Get()) level->SetText(std::to_string(data.Level));
    // The sprite is asked for by the bare id: resident 12 gives "12".
    if (engine::Image* stand = _parts.stand.Get())
        _spriteLoader.ReplaceSprite(Nimbel::AssetBundleName::GetCharacterStand(id), std::to_string(id),
                                    *stand);
}
