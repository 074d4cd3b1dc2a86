#pragma once

#include <string>

#include "engine/task/Task.h"

// The title's download of the master data: every table and both languages' texts in one GET
// "/datatable", installed in the text store and the master-data store and cached on the device. The
// title's load routine runs it when a reply asked for new tables or a table is missing.
class DataTableRefresh {
public:
    // The suffix sent: `languageSuffix` when it names a shipped language, else the device's default.
    static std::string RequestSuffix(const std::string& languageSuffix);

    // Completes once the texts and tables are installed and the update flag is cleared. Fails with
    // engine::FailureShownException when the request did not succeed (the client has shown its
    // dialog), or when the reply carries no tables or does not decode (the connection message is shown,
    // returning to the title); the tables, texts and stamp then stay as they were. A table cache that
    // cannot be written ends it the same way, with the stamp unchanged and what was installed before it
    // kept.
    static engine::Task<void> LoadDataTable(std::string languageSuffix);
};
