#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's daily event: each account's last paid opening, the status that tells it with the
// server's clock, and the paid opening, which takes the rubies it names from the account's one ruby total
// (2171 when the account holds fewer) and answers the new opening time with the rubies left. The clock
// is the machine's unless a test sets it. Thread-safe.
class DailyEventSide {
public:
    explicit DailyEventSide(ItemLedger& items) : _items(items) {}

    // Answers "/event/daily" and "/event/daily/open" on the server from now on.
    void Install(DevServer& server);

    // The server's clock in Unix seconds from now on; none: the machine's.
    void SetNow(std::optional<int64_t> now);
    void SetOpenedAt(int32_t userId, int64_t openedAt);
    int64_t OpenedAt(int32_t userId) const;

    ScriptedReply Status(int32_t userId) const;
    ScriptedReply Open(int32_t userId, const RecordedRequest& request);

private:
    int64_t Now() const;

    ItemLedger& _items;
    mutable std::mutex _mutex;
    std::optional<int64_t> _now;
    std::map<int32_t, int64_t> _openedAt;
};

}  // namespace devserver
