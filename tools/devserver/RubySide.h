#pragma once

#include <cstdint>
#include <map>
#include <mutex>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's split of an account's ruby total into paid and free rubies (GET
// "/virtual_currency/list"): the paid ones a test sets (none unless told), the rest of the ledger's total
// free. Thread-safe.
class RubySide {
public:
    explicit RubySide(ItemLedger& items) : _items(items) {}

    // Also makes this the side that RubiesOf(server) gives, until Uninstall.
    void Install(DevServer& server);
    void Uninstall(const DevServer& server);
    void SetPaid(int32_t userId, int32_t paid);
    ScriptedReply List(int32_t userId);

private:
    ItemLedger& _items;
    std::mutex _mutex;
    std::map<int32_t, int32_t> _paid;
};

// The side of a running stand-in, for a test to steer.
RubySide& RubiesOf(const DevServer& server);

}  // namespace devserver
