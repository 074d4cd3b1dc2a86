/*
 * Keeps a global table from each server's address to its quest and daily event state. Installing
 * creates the entry and then registers the handlers; the accessors look it up, and removal
 * destroys it.
 */
#include "devserver/ProgressionSides.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "devserver/DailyEventSide.h"
#include "devserver/QuestSide.h"

namespace devserver {

namespace {

struct Sides {
    // Both sides work on the same ledger, so rubies paid by a quest can be spent on the daily
    // event.
    explicit Sides(ItemLedger& items) : quests(items), dailyEvent(items) {}
    QuestSide quests;
    DailyEventSide dailyEvent;
};

std::mutex g_mutex;
std::map<const DevServer*, std::unique_ptr<Sides>> g_sides;

// The reference stays valid after the lock is released, until the server's entry is removed or
// replaced.
Sides& Of(const DevServer& server) {
    std::lock_guard lock(g_mutex);
    auto it = g_sides.find(&server);
    if (it == g_sides.end()) throw std::logic_error("this stand-in was made without its quest side");
    return *it->second;
}

}  // namespace

void InstallProgressionSides(DevServer& server, ItemLedger& items) {
    Sides* sides = nullptr;
    {
        std::lock_guard lock(g_mutex);
        sides = (g_sides[&server] = std::make_unique<Sides>(items)).get();
    }
    sides->quests.Install(server);
    sides->dailyEvent.Install(server);
}

void RemoveProgressionSides(const DevServer& server) {
    std::lock_guard lock(g_mutex);
    g_sides.erase(&server);
}

QuestSide& Quests(const DevServer& server) {
    return Of(server).quests;
}

DailyEventSide& DailyEvent(const DevServer& server) {
    return Of(server).dailyEvent;
}

}  // namespace devserver
