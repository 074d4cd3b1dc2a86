/*
 * Builds item rows and lists their three columns; ItemMasterTest pins the exact bytes that this
 * list leads to.
 */
#include "masterdata/ItemMaster.h"

using engine::codec::Field;

ItemMaster::ItemMaster(int32_t id, int32_t item_type, int32_t item_number)
    : id(id), item_type(item_type), item_number(item_number) {}

ItemMasterFormatter::ItemMasterFormatter()
    : MapRecordFormatter({Field("id", &ItemMaster::id), Field("item_type", &ItemMaster::item_type),
                          Field("item_number", &ItemMaster::item_number)}) {}
