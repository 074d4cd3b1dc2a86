#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "store/ItemCount.h"

// Saved form: a one-element array holding the map of id to count, in iteration order. Elements after
// the first are skipped; an empty array or a nil map reads as no counts.
class ItemCountFormatter final : public engine::codec::ArrayRecordFormatter<ItemCount> {
public:
    ItemCountFormatter() : ArrayRecordFormatter({engine::codec::Field(&ItemCount::_count)}) {}
};
