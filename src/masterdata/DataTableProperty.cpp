#include "masterdata/DataTableProperty.h"

bool DataTableProperty::HasEmpty() const {
    bool empty = false;
    ForEachTable(*this, [&empty](const auto& table, auto) { empty = empty || !table; });
    return empty;
}
