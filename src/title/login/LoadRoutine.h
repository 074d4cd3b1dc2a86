#pragma once

#include "engine/task/Task.h"

class UserSave;

// What the title's road does once the account is logged in: the master data refreshed when a reply asked
// for it or a table is missing, the user save completed, the items dropped in puzzles added, the save
// validated and written.
class LoadRoutine {
public:
    // Whether the master data must be downloaded before the save can be completed.
    static bool NeedsDataTable();
    // Fails as DataTableRefresh::LoadDataTable does; the save is then not touched.
    static engine::Task<void> Run();
    // Adds the queued dropped items to the save (rubies excepted: they reach the server through the
    // dropped-ruby queue of the home), empties the queue and saves. Nothing without queued items.
    static void ApplyDroppedItems(UserSave& user);
};
