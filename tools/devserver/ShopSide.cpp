/*
 * Settles purchases, heart refills and draws against an account's item set. Each request is
 * checked, turned into a ruby price and a list of gains, and passed to Spend, which either applies
 * both and returns the new set or changes nothing. The mutex is held from the table lookup to the
 * end of Spend, so two purchases here cannot spend the same rubies. Fixture tables are read at
 * first use and kept.
 */
#include "devserver/ShopSide.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The ledger keeps the ruby count of this kind under id 0, whatever id a gain names.
constexpr int32_t kRubyKind = 1;

// Each prize drawn brings one of this kind, with id 1.
constexpr int32_t kMaterialKind = 5;

// Also false for text that failed to parse: the callers parse without exceptions, and the
// discarded value they get is no object.
bool IsInt(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_number_integer();
}

ScriptedReply BadRequest(const std::string& message) {
    return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", message);
}

ScriptedReply NotEnoughRuby() {
    return ScriptedReply::Error(400, 2302, "NotEnoughRuby", "the account holds fewer rubies");
}

// The ratio is text for the reply only; Draw hands out prizes in order and does not read it.
Json Prize(int32_t kind, int32_t id, int32_t amount, int32_t rarity, const char* ratio) {
    return Json{{"type_id", kind}, {"extra_type_id", id}, {"amount", amount}, {"rarity", rarity},
                {"ratio_string", ratio}};
}

}  // namespace

ShopSide::ShopSide(ItemLedger& items) : _items(items) {
    _events = Json::array({Json{{"gacha_event_id", 1},
                                {"name", "Spring draw"},
                                {"price", 150},
                                {"finished_at", 2145916800},
                                {"items", Json::array({Prize(7, 1, 1, 5, "2"), Prize(4, 2, 3, 4, "18"),
                                                       Prize(4, 1, 2, 3, "80")})}}});
}

// Callers hold the mutex, as this may add to `_tables`. The reference stays valid when other
// tables are added, since std::map does not move its elements.
const Json& ShopSide::Table(const std::string& table) {
    auto it = _tables.find(table);
    if (it == _tables.end()) {
        std::ifstream in(MasterFixture::DefaultTablesFolder() / (table + ".json"));
        Json rows = Json::parse(in, nullptr, false);
        // A missing or unreadable file is kept as an empty array, so it is not tried again.
        it = _tables.emplace(table, rows.is_array() ? std::move(rows) : Json::array()).first;
    }
    return it->second;
}

// A row without an id compares as null, which equals no number. The pointer leads into the kept
// table.
const Json* ShopSide::Row(const std::string& table, int32_t id) {
    for (const Json& row : Table(table))
        if (row.is_object() && row.value("id", Json()) == id) return &row;
    return nullptr;
}

ScriptedReply ShopSide::Buy(int32_t userId, std::string_view body) {
    const Json request = Json::parse(body, nullptr, false);
    if (!IsInt(request, "shop_id")) return BadRequest("a purchase needs shop_id");
    std::lock_guard lock(_mutex);
    const Json* row = Row("shop", request["shop_id"].get<int32_t>());
    // An unknown id leaves the type at 0, so it gets the same refusal as a row of another type,
    // and `row` is not null below this check.
    const int32_t type = row ? row->value("shop_type", 0) : 0;
    if (type != 1 && type != 3)
        return ScriptedReply::Error(400, 2301, "UnknownShopItem", "no package or booster of that id");
    std::vector<Gain> gains;
    for (const Json& group : Table("shop_group")) {
        // The two defaults differ, so a group row without an id does not match a shop row without
        // one.
        if (group.value("shop_group_id", -1) != row->value("shop_group_id", 0)) continue;
        if (const Json* item = Row("item", group.value("reward_item_id", 0)))
            gains.push_back({item->value("item_type", 0), item->value("item_number", 0), group.value("reward_count", 0)});
    }
    const std::optional<Json> set = Spend(userId, row->value("setting_price", 0), gains);
    if (!set) return NotEnoughRuby();
    Json bought = Json::array();
    for (const Gain& gain : gains)
        bought.push_back({{"type_id", gain.kind}, {"extra_type_id", gain.id}, {"amount", gain.count}});
    return ScriptedReply::Ok(Json{{"bought", bought}, {"item", *set}}.dump());
}

ScriptedReply ShopSide::RecoverHeart(int32_t userId) {
    std::lock_guard lock(_mutex);
    const Json* setting = Row("setting", 1);
    // The gains are empty: only the ruby count changes. Without the setting row the price is 0.
    const std::optional<Json> set = Spend(userId, setting ? setting->value("heart_recover_gem", 0) : 0, {});
    if (!set) return NotEnoughRuby();
    return ScriptedReply::Ok(Json{{"item", *set}}.dump());
}

ScriptedReply ShopSide::Gacha() const {
    std::lock_guard lock(_mutex);
    return ScriptedReply::Ok(Json{{"gacha_events", _events}}.dump());
}

ScriptedReply ShopSide::Draw(int32_t userId, std::string_view body) {
    const Json request = Json::parse(body, nullptr, false);
    if (!IsInt(request, "gacha_event_id") || !IsInt(request, "count"))
        return BadRequest("a draw needs gacha_event_id and count");
    const auto count = request["count"].get<int32_t>();
    std::lock_guard lock(_mutex);
    // Stays null when no event matches, which leaves the prizes empty and ends in the 2311 below.
    Json event;
    for (const Json& candidate : _events)
        if (candidate.value("gacha_event_id", 0) == request["gacha_event_id"].get<int32_t>()) event = candidate;
    const Json prizes = event.is_object() ? event.value("items", Json::array()) : Json::array();
    // An empty prize list must stop here, since the draw takes a remainder by its size. The count
    // is limited before it multiplies the price.
    if (prizes.empty() || (count != 1 && count != 6))
        return ScriptedReply::Error(400, 2311, "UnknownGachaDraw", "no such event or count");
    Json result = Json::array();
    Json material = Json::array();
    std::vector<Gain> gains;
    // A local copy, stored only once Spend has succeeded, so a refused draw does not move the
    // turn. Six draws over three prizes take 0, 1, 2, 0, 1, 2 and leave 6; the next draw takes 6 %
    // 3 = 0.
    std::size_t next = _nextPrize;
    for (int32_t i = 0; i < count; ++i) {
        const Json& prize = prizes[next++ % prizes.size()];
        const Gain gain{prize.value("type_id", 0), prize.value("extra_type_id", 0), prize.value("amount", 0)};
        result.push_back({{"type_id", gain.kind}, {"extra_type_id", gain.id}, {"amount", gain.count},
                          {"rarity", prize.value("rarity", 0)}});
        material.push_back({{"type_id", kMaterialKind}, {"extra_type_id", 1}, {"amount", 1}});
        gains.push_back(gain);
        gains.push_back({kMaterialKind, 1, 1});
    }
    const std::optional<Json> set = Spend(userId, event.value("price", 0) * count, gains);
    if (!set) return NotEnoughRuby();
    _nextPrize = next;
    return ScriptedReply::Ok(
        Json{{"gacha_event", event}, {"item", *set}, {"result", result}, {"material", material}}.dump());
}

std::optional<Json> ShopSide::Spend(int32_t userId, int32_t rubies, const std::vector<Gain>& gains) {
    // Reads the set afresh at each call, so repeated gains add up: two of one item go from 0 to 1,
    // then to 2. Anything missing counts as 0.
    const auto held = [this, userId](int32_t kind, int32_t id) -> int64_t {
        const Json set = _items.ItemSet(userId);
        const Json contents = set.value("contents", Json::object());
        const Json counts = contents.value(std::to_string(kind), Json::object());
        const Json count = counts.value(kind == kRubyKind ? "0" : std::to_string(id), Json());
        return count.is_number_integer() ? count.get<int64_t>() : 0;
    };
    const int64_t owned = held(kRubyKind, 0);
    // Checked before the first Grant, which is what makes a refusal leave the account as it was.
    if (rubies < 0 || owned < rubies) return std::nullopt;
    // Grant is given the new total, not a difference: 250 held less 30 gives 220. The price comes
    // off first, so a gain in rubies would be added to what remains.
    _items.Grant(userId, kRubyKind, 0, static_cast<int32_t>(owned - rubies));
    for (const Gain& gain : gains) {
        // Summed in 64 bits and then capped at the largest int32_t, so a large count cannot wrap
        // to a negative one.
        const int64_t total = held(gain.kind, gain.id) + gain.count;
        _items.Grant(userId, gain.kind, gain.kind == kRubyKind ? 0 : gain.id,
                     static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    }
    return _items.ItemSet(userId);
}

}  // namespace devserver
