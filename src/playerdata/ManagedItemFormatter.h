#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/ManagedItem.h"

// Saved form: [Modified, UpdatedAt, BoosterDiff, MaterialDiff, TicketDiff, HeartDiff, PlayerIconDiff];
// the base counts are not stored. A difference that is missing (an older six-element form has no icon
// differences) or nil reads as empty.
class ManagedItemFormatter final : public engine::codec::ArrayRecordFormatter<ManagedItem> {
public:
    ManagedItemFormatter()
        : ArrayRecordFormatter(
              {engine::codec::Field(&ManagedItem::Modified), engine::codec::Field(&ManagedItem::UpdatedAt),
               engine::codec::Field(&ManagedItem::BoosterDiff),
               engine::codec::Field(&ManagedItem::MaterialDiff),
               engine::codec::Field(&ManagedItem::TicketDiff), engine::codec::Field(&ManagedItem::HeartDiff),
               engine::codec::Field(&ManagedItem::PlayerIconDiff)}) {}
};
