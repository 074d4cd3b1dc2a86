#pragma once

#include <cstdint>
#include <memory>

#include "masterdata/MasterData.h"

// The master rows the town's objects are placed by. Saved ids can outlive their rows, so each look-up
// may give null; an absent table reads as empty.
namespace town {

template <class Row>
std::shared_ptr<const Row> FindRow(const DataTableProperty::Table<Row>& table, std::int32_t id) {
    return table ? table->ByID(id) : nullptr;
}

inline const DataTableProperty& Tables() { return Tarka::Setting::MasterData::Instance().Master(); }

}  // namespace town
