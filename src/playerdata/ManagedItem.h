#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/task/Task.h"
#include "net/messages/ItemMessages.h"
#include "store/ItemCount.h"
#include "store/ItemData.h"

// The player's item store, kept in step with the game server. For boosters, materials, tickets and
// player icons it holds the counts the server last sent (the base counts) plus the local changes made
// since (the differences); decorations, location skins and production decorations have base counts only;
// the heart items have a base and a difference of their own. Rubies live in the user's RubyProperty.
//
// Only the differences, the modified flag and the stamp of the last acknowledged upload are saved: the
// base counts come from the server again on every run. An upload sends base plus difference as totals; a
// reply stamped with a newer upload than the store's own means the server has taken those totals over,
// so the differences are dropped. Nothing here clamps a count or checks that enough items are held, and
// nothing here saves the record except the heart transfer of UpdateFromResponse. Main thread only.
class ManagedItem {
public:
    // Stored, in this order.
    bool Modified = false;
    // Device Unix seconds of the last upload the server acknowledged; 0 before the first.
    std::int32_t UpdatedAt = 0;
    ItemCount BoosterDiff;
    ItemCount MaterialDiff;
    ItemCount TicketDiff;
    std::int32_t HeartDiff = 0;
    ItemCount PlayerIconDiff;

    // From the server; never stored.
    ItemCount Booster;
    ItemCount Material;
    ItemCount Ticket;
    // Heart items the server holds for the player (not the play hearts of the heart record).
    std::int32_t Heart = 0;
    ItemCount PlayerIcon;
    ItemCount Deco;
    ItemCount LocationSkin;
    ItemCount DecoProduction;

    // The current count: rubies from the loaded user's total, base plus difference where the kind has a
    // difference, the base otherwise; 0 for presents and for values that name no kind.
    std::int32_t GetCount(std::int32_t itemType, std::int32_t itemId) const;
    // Change the difference of a kind that has one and set Modified. Add ignores hearts, Consume ignores
    // icons; both ignore every kind without a difference.
    void Add(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount);
    void Consume(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount);

    // Owned boosters (count above 0) and materials (count other than 0, negative ones included), in the
    // base's order and then the ids only the difference has.
    std::vector<ItemData> GetBoosters() const;
    std::vector<ItemData> GetMaterials() const;

    // GET "/item", then the reply's item set is applied. False, with nothing changed, on any outcome but
    // Success (the client has shown its popup). A cancelled token ends the task as cancelled, and an item
    // set that cannot be applied ends it with UpdateFromResponse's error. The record must outlive the task.
    engine::Task<bool> Sync(engine::CancellationToken token = {});
    // POST "/item/update" with ToDefinitionItem(), built when the call starts; then as Sync. A failed
    // upload keeps the differences, so the next one sends the same changes with fresh totals.
    engine::Task<bool> UploadSync(engine::CancellationToken token = {});

    // Replaces the base counts by a server item set (see the .cpp for the steps). A kind that the store
    // has no place for (8, or outside 1-10) throws std::out_of_range and a key that is not a decimal
    // 32-bit number std::invalid_argument, both after the entries before it were applied and without
    // saving; a missing item set or contents throws std::invalid_argument before anything changes.
    void UpdateFromResponse(const std::shared_ptr<Tarka::Definition::Item>& item);
    // The upload body's item set: every kind in the order 4, 3, 5, 2, 6, 1, 7, 9, 10, empty ones too.
    std::shared_ptr<Tarka::Definition::Item> ToDefinitionItem() const;
    // Drops the differences that an upload stamped `clientUpdatedAt` carried, when that upload is newer
    // than the last acknowledged one.
    void ResetDiff(std::int32_t clientUpdatedAt);
    // Empties the seven base-count maps; Heart keeps its value.
    void Reset();

    bool operator==(const ManagedItem&) const = default;
};
