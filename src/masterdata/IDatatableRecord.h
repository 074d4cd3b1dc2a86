#pragma once

#include <cstdint>

// What a master table needs of its rows: the id it indexes them by, the window in which a row is open
// (Unix seconds, 0 for no bound) and the weight its priority order sorts by (higher first). Rows without
// date columns answer 0 for both dates; rows without a priority column answer their id.
class IDatatableRecord {
public:
    virtual ~IDatatableRecord() = default;

    virtual int32_t Key() const = 0;
    virtual int32_t OpenDate() const = 0;
    virtual int32_t CloseDate() const = 0;
    virtual int32_t Priority() const = 0;

protected:
    IDatatableRecord() = default;
    IDatatableRecord(const IDatatableRecord&) = default;
    IDatatableRecord& operator=(const IDatatableRecord&) = default;
};
