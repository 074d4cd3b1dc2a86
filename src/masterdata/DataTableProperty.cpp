#include "masterdata/DataTableProperty.h"

#include <type_traits>

#include "engine/codec/JsonConverter.h"

namespace {

template <class Property>
using TableOf = typename std::decay_t<decltype(*std::declval<Property>())>;

}  // namespace

void DataTableProperty::LoadFromLocal() {
    ForEachTable(*this, [](auto& table, auto) {
        using Row = typename TableOf<decltype(table)>::Row::element_type;
        table = TableOf<decltype(table)>::LoadDatatable(Row::Name);
    });
}

std::vector<std::string> DataTableProperty::Update(const RemoteMasterData& remoteMaster) {
    const engine::codec::JsonConverter::Batch batch;  // the parser's buffers serve every table text
    std::vector<std::string> staleCaches;
    ForEachTable(*this, [&](auto& table, auto member) {
        using Row = typename TableOf<decltype(table)>::Row::element_type;
        bool stale = false;
        table = TableOf<decltype(table)>::UpdateDatatable(remoteMaster.*member, table, Row::Name, &stale);
        if (stale) staleCaches.push_back(Row::Name);
    });
    return staleCaches;
}

void DataTableProperty::LoadFromResources() {
    const engine::codec::JsonConverter::Batch batch;
    ForEachTable(*this, [](auto& table, auto) {
        using Row = typename TableOf<decltype(table)>::Row::element_type;
        table = TableOf<decltype(table)>::LoadDatatableFromResources(Row::Name);
    });
}

bool DataTableProperty::HasEmpty() const {
    bool empty = false;
    ForEachTable(*this, [&empty](const auto& table, auto) { empty = empty || !table; });
    return empty;
}
