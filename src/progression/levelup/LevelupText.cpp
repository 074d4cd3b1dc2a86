/*
 * Writes the two levels through the same wording, skipping a label that is not set.
 */
#include "progression/levelup/LevelupText.h"

#include "app/text/Word.h"

void LevelupText::SetLevel(int32_t from, int32_t to) {
    if (engine::Text* text = _parts.from.Get()) text->SetText(Word::Lv(from));
    if (engine::Text* text = _parts.to.Get()) text->SetText(Word::Lv(to));
}
