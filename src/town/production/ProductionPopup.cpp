/*
 * Fills the labels and icon of the popup over a production building. SetData writes what depends
 * on the grade, while UpdateTime rewrites just the clock and can be called as often as the timer
 * reports. Any part left unset is skipped.
 */
#include "town/production/ProductionPopup.h"

#include "app/text/Word.h"
#include "app/time/DateUtil.h"
#include "masterdata/MasterData.h"
#include "town/TownMaster.h"

void ProductionPopup::SetData(const DecoProductionMaster& production, const DecoProductionEffectMaster& output) {
    if (_parts.level) _parts.level->SetText(Word::Lv(output.grade));
    if (_parts.title) _parts.title->SetText(Word::ProductionDecoName(production.id));
    if (_parts.productionInfo)
        _parts.productionInfo->SetReplaceString(std::to_string(output.item_count), IntervalText(output.interval_sec));
    if (_parts.productionItemIcon) {
        // An item without a row leaves the icon as it was.
        if (const auto item = town::FindRow(town::Tables().Item, output.item_id))
            _parts.productionItemIcon->Replace(item->item_type, item->item_number);
    }
}

void ProductionPopup::UpdateTime(std::int32_t remainingSeconds) {
    if (_parts.remainingTime) _parts.remainingTime->SetText(RemainingTimeText(remainingSeconds));
}

std::string ProductionPopup::RemainingTimeText(std::int64_t seconds) {
    // The backslashes make the colons literal characters of the format.
    return Nimbel::DateUtil::FormatTimeSpan(seconds, "hh\\:mm\\:ss");
}

std::string ProductionPopup::IntervalText(std::int64_t seconds) {
    Nimbel::DateUtil::MostSignificantTimeFormatter formatter;
    formatter.RoundUp = false;
    // Up to 24 hours the text stays in hours: 86400 s gives "24 hr", while 90000 s, 25 hours,
    // gives "1 days".
    formatter.MaxHours = 24;
    return formatter.Format(seconds);
}
