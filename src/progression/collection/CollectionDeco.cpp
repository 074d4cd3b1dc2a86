/*
 * Fills the decoration's pane, choosing between real and secret texts by whether the decoration is
 * held. The picture is set in both cases, as a silhouette when it is not held.
 */
#include "progression/collection/CollectionDeco.h"

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "store/ItemType.h"

void CollectionDeco::SetData(std::int32_t decoId, bool hasDeco) {
    if (engine::Button* button = _parts.eventButton.Get()) button->GetGameObject().SetActive(false);
    if (engine::Text* bonus = _parts.bonus.Get()) bonus->GetGameObject().SetActive(false);
    if (CollectionImage* image = _parts.image.Get()) {
        image->SetSilhouette(!hasDeco);
        image->SetDeco(decoId);
    }
    // The secret texts are the starting value and give way only to a held decoration, whose
    // missing name then shows as empty.
    std::string title = TextManager::Get("ui_deco_secret");
    std::string description = TextManager::Get("ui_decoevent_not_open");
    if (hasDeco) {
        const Word::NameData name = Word::ItemName(ItemType::Deco, decoId);
        title = name.Name.value_or("");
        description = name.Description.value_or("");
    }
    if (engine::Text* label = _parts.title.Get()) label->SetText(title);
    if (engine::Text* label = _parts.description.Get()) label->SetText(description);
}
