/*
 * Moves the master tables between payload, cache files, built-in resources and the registry. Each
 * operation is one generic visitor run by ForEachTable, so no table is named here. An update has
 * two phases: Decode builds the new tables in a separate registry, and only when all have decoded
 * does Install save and swap them one by one. Tables are shared and const, so a holder of an old
 * pointer keeps the old rows after a swap.
 */
#include "masterdata/DataTableProperty.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/SerializerOptions.h"

namespace {

// The visitors see a reference to a shared_ptr; dereferencing and decaying it gives the plain
// Datatable type that owns the static loaders.
template <class Property>
using TableOf = typename std::decay_t<decltype(*std::declval<Property>())>;

// The table of `tables` that holds the same rows as `like` (each row type has one table).
template <class Property>
const Property& SameTable(const DataTableProperty& tables, const Property&) {
    const Property* found = nullptr;
    DataTableProperty::ForEachTable(tables, [&found](const auto& table, auto) {
        if constexpr (std::is_same_v<std::decay_t<decltype(table)>, Property>) found = &table;
    });
    // Not null as long as Property is the type of a registered table; if two tables shared a row
    // type, the last would win.
    return *found;
}

}  // namespace

void DataTableProperty::LoadFromLocal() {
    ForEachTable(*this, [](auto& table, auto) {
        using Row = typename TableOf<decltype(table)>::Row::element_type;
        table = TableOf<decltype(table)>::LoadDatatable(Row::Name);
    });
}

DataTableProperty DataTableProperty::Decode(const RemoteMasterData& remoteMaster) {
    DataTableProperty decoded;
    // The parser's buffers, sized once for the largest table text, serve every one of them.
    std::size_t largest = 0;
    ForEachTable(decoded, [&](const auto&, auto member) {
        if (const auto& text = remoteMaster.*member) largest = std::max(largest, text->size());
    });
    const engine::codec::JsonConverter::Batch batch(largest,
                                                    engine::codec::SerializerOptions::Default()->MaxDepth());
    ForEachTable(decoded, [&](auto& table, auto member) {
        if (const auto& text = remoteMaster.*member) table = TableOf<decltype(table)>::FromJson(*text);
    });
    return decoded;
}

std::vector<std::string> DataTableProperty::Install(const DataTableProperty& decoded) {
    std::vector<std::string> staleCaches;
    ForEachTable(*this, [&](auto& table, auto) {
        using Table = TableOf<decltype(table)>;
        using Row = typename Table::Row::element_type;
        const auto& fresh = SameTable(decoded, table);
        if (!fresh) {
            if (!table) table = std::make_shared<const Table>();
            return;
        }
        // Saving comes before the swap: if it throws, this property still holds its old table. A
        // false result is only recorded, and the swap goes on.
        if (!Table::SaveDatatable(*fresh, Row::Name)) staleCaches.push_back(Row::Name);
        table = fresh;
    });
    return staleCaches;
}

std::vector<std::string> DataTableProperty::Update(const RemoteMasterData& remoteMaster) {
    return Install(Decode(remoteMaster));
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
