#pragma once

#include "store/ItemCount.h"

// An older item record. No record holds one and no flow makes or reads one; its key mapper stays
// registered so that the serializer still knows the type.
class ItemSave {
public:
    ItemCount Booster;
    ItemCount Material;
    ItemCount Ticket;

    bool operator==(const ItemSave&) const = default;
};
