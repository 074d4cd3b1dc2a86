#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// Where a banner leads.
enum class TransitionType : int32_t {
    News_top = 1,
    Shop_top = 2,
    Event_top = 3,
};

// One banner: a picture, a sort weight, a destination and a start. The end column keeps the server's
// spelling "cloce_date" and feeds no window: a banner, once open, stays open.
class BannerMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "banner";

    int32_t id = 0;
    int32_t resource_id = 0;
    int32_t priority = 0;
    int32_t transition = 0;
    int32_t open_date = 0;
    int32_t cloce_date = 0;

    BannerMaster() = default;
    BannerMaster(int32_t id, int32_t resource_id, int32_t priority, int32_t transition, int32_t open_date,
                 int32_t cloce_date);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return priority; }
};

// The banner row as a map from column names to values, written in column order.
class BannerMasterFormatter final : public engine::codec::MapRecordFormatter<BannerMaster> {
public:
    BannerMasterFormatter();
};
