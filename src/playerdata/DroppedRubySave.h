#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/task/Task.h"

// Rubies won in puzzles wait here until the home load reports them with "/spot/complete": the server,
// not the device, grants them. One record per finished play, keyed by the play's clear time; each record
// carries a check value, kept in memory only, that a change outside the record's own operations breaks.
// The queue never saves itself; its callers save the user save. Main thread only.
class DroppedRubySave {
public:
    // One queued play.
    class ModifyItem {
    public:
        // Stored, in this order. Changing them directly does not renew the check value.
        // The play's clear time in Unix seconds; identifies the record.
        std::int64_t CreatedAt = 0;
        std::int32_t Amount = 0;
        std::int32_t DropGroup = 0;
        // 0 until a treasure is added.
        std::int32_t TreasureGroup = 0;

        // Computes the check value of the values given.
        ModifyItem(std::int64_t createdAt, std::int32_t amount, std::int32_t dropGroup,
                   std::int32_t treasureGroup);

        // xxHash32 over CreatedAt, Amount and DropGroup under the installed ItemCheckSettings; the
        // treasure group is not covered.
        std::uint32_t CalcHash() const;
        void UpdateHash() { _hash = CalcHash(); }
        bool Validate() const { return CalcHash() == _hash; }

        bool operator==(const ModifyItem&) const = default;

    private:
        std::uint32_t _hash = 0;
    };

    // What Send gives when the report did not get through: the record stays first.
    static constexpr std::int32_t SendFailed = -1;

    // Oldest first.
    std::vector<ModifyItem> items;

    std::int32_t Count() const { return static_cast<std::int32_t>(items.size()); }
    bool HasItem() const { return Count() > 0; }
    // Queues a play's rubies unless a record of that time is queued already: a second play cleared in the
    // same second adds nothing.
    void AddDrop(std::int32_t amount, std::int32_t dropGroup, std::int64_t timeStamp);
    // Adds the treasure's rubies to the record of that time; nothing when there is none.
    void AddTreasure(std::int32_t amount, std::int32_t treasureGroup, std::int64_t timeStamp);

    // Reports the oldest record. 0 with an empty queue; 0 without a request for a record whose check
    // fails, which is dropped. On Success the record leaves the queue, the reply's item set is applied to
    // the loaded user's item store and the result is its rubies. A refusal the server will never take back
    // (the play already granted, or its groups or reward unknown) also removes the record, with 0, no
    // dialog and a line in the log. Any other failure keeps the record first and gives SendFailed. A
    // cancelled token ends the task as cancelled with the queue unchanged. The record must outlive the
    // task.
    engine::Task<std::int32_t> Send(engine::CancellationToken token = {});

    bool operator==(const DroppedRubySave&) const = default;

private:
    // Removes the first record of that time: the one that was sent, even if the queue moved meanwhile.
    void Remove(std::int64_t createdAt);
};
