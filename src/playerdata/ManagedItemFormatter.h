#pragma once

#include "playerdata/ManagedItem.h"
#include "playerdata/SaveRecordFormatter.h"

// Saved form: [Modified, UpdatedAt, BoosterDiff, MaterialDiff, TicketDiff, HeartDiff, PlayerIconDiff];
// the base counts are not stored. A difference that is missing (an older six-element form has no icon
// differences) or nil reads as empty.
class ManagedItemFormatter final : public SaveRecordFormatter<ManagedItem> {
public:
    ManagedItemFormatter()
        : SaveRecordFormatter(
              {engine::codec::Field(&ManagedItem::Modified), engine::codec::Field(&ManagedItem::UpdatedAt),
               NilAsNewField(&ManagedItem::BoosterDiff), NilAsNewField(&ManagedItem::MaterialDiff),
               NilAsNewField(&ManagedItem::TicketDiff), engine::codec::Field(&ManagedItem::HeartDiff),
               NilAsNewField(&ManagedItem::PlayerIconDiff)}) {}
};
