/*
 * Defines the banner row's filling constructor and the formatter that ties each column name to its
 * member.
 */
#include "masterdata/BannerMaster.h"

using engine::codec::Field;

// All six arguments share one type, so swapped values would compile unnoticed; callers must keep
// the column order.
BannerMaster::BannerMaster(int32_t id, int32_t resource_id, int32_t priority, int32_t transition,
                           int32_t open_date, int32_t cloce_date)
    : id(id),
      resource_id(resource_id),
      priority(priority),
      transition(transition),
      open_date(open_date),
      cloce_date(cloce_date) {}

BannerMasterFormatter::BannerMasterFormatter()
    : MapRecordFormatter(
          {Field("id", &BannerMaster::id), Field("resource_id", &BannerMaster::resource_id),
           Field("priority", &BannerMaster::priority), Field("transition", &BannerMaster::transition),
           Field("open_date", &BannerMaster::open_date), Field("cloce_date", &BannerMaster::cloce_date)}) {}
