/*
 * Builds the names, titles and labels shown to the player from numeric ids. An id is joined to a
 * prefix to form a text key, TextManager supplies the text, and counts or prices are filled into
 * its placeholders. Functions that return a reference share one static object for names and one
 * for dialogs, so a result holds only until the next such call. A missing text shows its key,
 * except where the code asks first whether the key exists.
 */
#include "app/text/Word.h"

#include "app/text/NumberFormat.h"
#include "app/text/TextManager.h"
#include "app/time/DateUtil.h"

namespace {

// Key("spot_", 3) gives "spot_3". The number form has no grouping and ignores the locale, so keys
// stay the same on every device.
std::string Key(const char* prefix, int64_t id) {
    return prefix + Nimbel::NumberFormat::Decimal(id);
}

std::string Text(const std::string& key) {
    return TextManager::Get(key);
}

}  // namespace

// Overwritten by each function that returns NameData&; a caller that needs two names at once must
// copy the first.
Word::NameData Word::_nameCache;
Word::DialogText Word::_dialogCache;

// Both fields are set on each call, so nothing from the previous name remains. A missing
// description shows its key.
Word::NameData& Word::GetNameData(const std::string& titleKey, const std::string& bodyKey) {
    _nameCache.Name = Text(titleKey);
    _nameCache.Description = Text(bodyKey);
    return _nameCache;
}

Word::DialogText& Word::GetDialogText(const std::string& dialogKey, const std::string& okKey,
                                      const std::string& cancelKey) {
    const std::string bodyKey = dialogKey + "_body";
    // Text would return the raw key for a missing entry, so the title and the body are looked up
    // only when they exist and are otherwise emptied.
    _dialogCache.Title = TextManager::HasKey(dialogKey) ? Text(dialogKey) : std::string();
    _dialogCache.Body = TextManager::HasKey(bodyKey) ? Text(bodyKey) : std::string();
    // An empty key leaves the label that the shared object already holds; the same goes for the
    // cancel label.
    if (!okKey.empty()) _dialogCache.Ok = Text(okKey);
    if (!cancelKey.empty()) _dialogCache.Cancel = Text(cancelKey);
    return _dialogCache;
}

// The date pattern is itself a text, so each language can have its own order of day, month and
// year.
std::string Word::DateFromTime(const std::string& formatKey, int64_t unixTime) {
    return Nimbel::DateUtil::FormatDateTime(unixTime, Text(formatKey), false);
}

std::string Word::LocationTitle(int32_t id) {
    return Text(Key("location_", id));
}

Word::NameData& Word::LocationName(int32_t id) {
    return GetNameData(Key("location_name_", id), Key("location_desc_", id));
}

Word::NameData& Word::LocationSkinName(int32_t id) {
    return GetNameData(Key("location_skin_name_", id), Key("location_skin_desc_", id));
}

Word::NameData& Word::SpotName(int32_t id) {
    return GetNameData(Key("spot_", id), Key("spot_desc_", id));
}

Word::NameData& Word::QuestName(int32_t id) {
    _nameCache.Name = Text(Key("quest_", id));
    // Quests have no description key. Clearing the field matters because the shared object may
    // still hold the description of an earlier name.
    _nameCache.Description = std::string();
    return _nameCache;
}

Word::NameData& Word::PuzzleItemName(int32_t id) {
    return GetNameData(Key("puzzle_item_name_", id), Key("puzzle_item_desc_", id));
}

std::string Word::ShopItemName(int32_t id) {
    return Text(Key("shop_", id));
}

std::string Word::DecoName(int32_t id) {
    return Text(Key("deco_", id));
}

std::string Word::ProductionDecoName(int32_t id) {
    return Text(Key("deco_production_", id));
}

// A number that matches no case ends in the default branch of the other overload.
Word::NameData Word::ItemName(int32_t itemType, int32_t itemId) {
    return ItemName(static_cast<ItemType>(itemType), itemId);
}

// Returns its own object instead of the shared one, so several item names can be held together.
// Kinds without a description leave that field as NameData starts it.
Word::NameData Word::ItemName(ItemType itemType, int32_t itemId) {
    NameData data;
    switch (itemType) {
        case ItemType::Ruby:
            // There is a single text for this kind, so the id is ignored, as it is for hearts and
            // presents.
            data.Name = Text("item_ruby");
            break;
        case ItemType::Heart:
            data.Name = Text("item_heart");
            break;
        case ItemType::Ticket:
            data.Name = Text(Key("item_ticket_", itemId));
            break;
        case ItemType::Booster:
            data.Name = Text(Key("item_booster_", itemId));
            data.Description = Text(Key("item_booster_desc_", itemId));
            break;
        case ItemType::Material:  // one description for them all
            data.Name = Text(Key("icon_material_", itemId));
            data.Description = Text("icon_material_desc");
            break;
        case ItemType::Icon:
            data.Name = Text(Key("item_icon_", itemId));
            break;
        case ItemType::Deco:
            data.Name = DecoName(itemId);
            break;
        case ItemType::Present:
            data.Name = Text("item_present");
            break;
        case ItemType::DecoProduction:
            data.Name = ProductionDecoName(itemId);
            break;
        case ItemType::LocationSkin:  // no name pattern, like an unknown kind
        default:
            // A fixed English text, not looked up, so it is the same in all languages.
            data.Name = "Invalid item name";
            break;
    }
    return data;
}

Word::NameData& Word::CharacterName(int32_t characterId) {
    return GetNameData(Key("character_", characterId), Key("character_profile_", characterId));
}

std::string Word::Lv(int32_t level) {
    return TextManager::ReplaceWithKey("ui_level", "level", level);
}

std::string Word::ChallengeTitle(int32_t id) {
    return Text(Key("challenge_", id));
}

std::string Word::ChallengeDailyTitle(int32_t id, int32_t spotId, int32_t count, int32_t target) {
    std::string title = Text(Key("challenge_", id));
    // SpotName overwrites the shared name object, so it is called only for titles that mention a
    // spot.
    if (title.find("spot") != std::string::npos) {
        title = TextManager::Replace(title, "spot", SpotName(spotId).Name.value_or(""));
    }
    // The letter is only a quick test. Replace changes "${X}" and nothing else, so a plain X in a
    // title stays. The spot name is already in the title by now, so a placeholder inside it would
    // be filled too.
    if (title.find('X') != std::string::npos) title = TextManager::Replace(title, "X", count);
    if (title.find('Y') != std::string::npos) title = TextManager::Replace(title, "Y", target);
    return title;
}

// The inner call fills one placeholder and the outer one works on its result: "${remain}/${limit}"
// with 2 and 5 becomes "2/${limit}" and then "2/5".
std::string Word::ShopPurchaseCount(int32_t remain, int32_t limit) {
    return TextManager::Replace(TextManager::ReplaceWithKey("ui_shop_limit", "remain", remain), "limit",
                                limit);
}

std::string Word::ShopCount(int32_t count) {
    return TextManager::ReplaceWithKey("ui_shop_count", "count", count);
}

std::string Word::ShopBonus(int32_t paid, int32_t free) {
    return TextManager::Replace(TextManager::ReplaceWithKey("ui_shop_bonus", "paid", paid), "free", free);
}

std::string Word::ShopDisplay(int32_t id) {
    const std::string key = Key("shop_display_", id);
    // Gives an empty string for a missing text, where a plain lookup would show the key.
    return TextManager::Instance().ContainKey(key) ? Text(key) : std::string();
}

std::string Word::ShopPrice(int32_t price) {
    return TextManager::ReplaceWithKey("ui_shop_price", "price", price);
}

std::string Word::ShopCurrencyPrice(int32_t price) {
    return TextManager::ReplaceWithKey("ui_shop_price_currency", "price", price);
}

std::string Word::ItemCount(int32_t count) {
    return TextManager::ReplaceWithKey("ui_item_count", "count", count);
}

// The numeric value of the enumerator is part of the key, so renumbering the enum would select
// other texts.
std::string Word::DayOfWeek(OpenDayType dayType) {
    return Text(Key("ui_dow_", static_cast<int32_t>(dayType)));
}

std::string Word::ChallengeRemainTime(int64_t seconds) {
    // Parts of a span: whole days, then hours of the day and minutes of the hour, all with the span's
    // sign, as a negative span has them.
    const int64_t days = seconds / 86'400;
    // For 93,784 seconds there are 26 whole hours, so days is 1 and hours is 2; the remaining 3
    // minutes are not shown.
    const auto hours = static_cast<int32_t>(seconds / 3600 % 24);
    const auto minutes = static_cast<int32_t>(seconds / 60 % 60);
    if (days >= 1) {
        // The day count is 64 bits wide and the integer overload takes 32, so it is passed as text
        // and cannot be cut short.
        return TextManager::Replace(TextManager::ReplaceWithKey("ui_challenge_limit_days_and_hours", "day",
                                                                Nimbel::NumberFormat::Decimal(days)),
                                    "hour", hours);
    }
    // Reached below one day: 5,400 seconds show as 1 hour, without the 30 minutes.
    if (hours >= 1) return TextManager::ReplaceWithKey("ui_challenge_limit_hours", "hour", hours);
    // Takes whatever is left, so 59 seconds show as 0 minutes and -90 seconds as -1.
    return TextManager::ReplaceWithKey("ui_challenge_limit_minutes", "min", minutes);
}
