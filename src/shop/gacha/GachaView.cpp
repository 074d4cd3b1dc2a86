/*
 * Copies one event's title, prices and end time and the current ruby total into the screen's
 * widgets, passing over those that are not set.
 */
#include "shop/gacha/GachaView.h"

#include <string>

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

void GachaView::Init(const GachaData& data) {
    if (engine::Text* text = _parts.gachaTitle.Get()) text->SetText(data.Title);
    if (engine::Text* text = _parts.rubyAmountOnce.Get()) text->SetText(std::to_string(data.Price));
    // Six times the single price, with no discount: 150 shows as 900.
    if (engine::Text* text = _parts.rubyAmountMultipleTimes.Get()) text->SetText(std::to_string(data.Price * 6));
    if (engine::Text* text = _parts.duration.Get())
        text->SetText(TextManager::Replace(TextManager::Get("ui_gacha_period"), "date",
                                           Word::DateFromTime("ui_format_gacha_period", data.FinishedAt)));
    if (CountUpText* rubies = _parts.rubyAmount.Get())
        rubies->UpdateValue(UserManager::Instance().User->Ruby.GetTotal(), false);
}
