#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/time/OpenDayType.h"
#include "store/ItemType.h"

// Builders that form a game entity's text keys from fixed patterns and look them up. The builders that
// return a NameData or a DialogText fill one shared object and return it, so each call overwrites what
// the previous one returned: copy the strings out to keep two results at once.
class Word {
public:
    class NameData {
    public:
        std::optional<std::string> Name;
        std::optional<std::string> Description;
    };

    class DialogText {
    public:
        std::optional<std::string> Title;
        std::optional<std::string> Body;
        std::optional<std::string> Ok;
        std::optional<std::string> Cancel;
    };

    static NameData& GetNameData(const std::string& titleKey, const std::string& bodyKey);
    // Title and body ("" when missing) from `dialogKey` and `dialogKey` + "_body"; an empty button key
    // keeps that button's text from the previous call.
    static DialogText& GetDialogText(const std::string& dialogKey, const std::string& okKey,
                                     const std::string& cancelKey);
    // The Unix time in device local time, in the localized date pattern of `formatKey`.
    static std::string DateFromTime(const std::string& formatKey, int64_t unixTime);

    static std::string LocationTitle(int32_t id);
    static NameData& LocationName(int32_t id);
    static NameData& LocationSkinName(int32_t id);
    static NameData& SpotName(int32_t id);
    static NameData& QuestName(int32_t id);
    static NameData& PuzzleItemName(int32_t id);
    static std::string ShopItemName(int32_t id);
    static std::string DecoName(int32_t id);
    static std::string ProductionDecoName(int32_t id);
    // A new NameData on every call, by item kind.
    static NameData ItemName(ItemType itemType, int32_t itemId);
    static NameData ItemName(int32_t itemType, int32_t itemId);
    static NameData& CharacterName(int32_t characterId);

    static std::string Lv(int32_t level);
    static std::string ChallengeTitle(int32_t id);
    static std::string ChallengeDailyTitle(int32_t id, int32_t spotId, int32_t count, int32_t target);
    static std::string ShopPurchaseCount(int32_t remain, int32_t limit);
    static std::string ShopCount(int32_t count);
    static std::string ShopBonus(int32_t paid, int32_t free);
    // "" when the shop entry has no display text.
    static std::string ShopDisplay(int32_t id);
    static std::string ShopPrice(int32_t price);
    static std::string ShopCurrencyPrice(int32_t price);
    static std::string ItemCount(int32_t count);
    static std::string DayOfWeek(OpenDayType dayType);
    // Days and hours, else hours, else minutes; seconds are never shown.
    static std::string ChallengeRemainTime(int64_t seconds);

    Word() = delete;

private:
    static NameData _nameCache;
    static DialogText _dialogCache;
};
