#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "masterdata/IDatatableRecord.h"

namespace Tarka::Setting {

// A table's cache file could not be written (encoding, encryption, size, folder or temporary file); the
// old cache file is untouched.
class DatatableSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One master table: its rows in file order and an index by row id. A table never changes once built; a
// download replaces the whole table, and a reader may keep rows (or the table) after that.
template <class T>
class Datatable {
    static_assert(std::derived_from<T, IDatatableRecord>, "a table holds master rows");

public:
    using Row = std::shared_ptr<const T>;
    using RowList = std::vector<Row>;

    Datatable() = default;

    // Adopts the list. Null entries (a nil in the downloaded array) are dropped, so every lookup sees
    // only real rows. Of rows sharing an id, the index keeps the later one.
    explicit Datatable(RowList source) : _data(std::move(source)) {
        std::erase(_data, nullptr);
        _map = ConvertToDictionary(_data);
    }

    static std::unordered_map<int32_t, Row> ConvertToDictionary(const RowList& source) {
        std::unordered_map<int32_t, Row> map;
        map.reserve(source.size());
        for (const Row& row : source)
            if (row) map.insert_or_assign(row->Key(), row);
        return map;
    }

    // The rows in file order; what the cache file holds.
    const RowList& RowData() const { return _data; }
    const RowList& Array() const { return _data; }

    int32_t Count() const { return static_cast<int32_t>(_data.size()); }

    // Caller errors on an empty table or a position outside the rows: std::out_of_range.
    const Row& First() const { return At(0); }
    const Row& Last() const { return At(Count() - 1); }
    const Row& ByIndex(int32_t index) const { return At(index); }
    const Row& operator[](int32_t index) const { return At(index); }

    // The row with that id, or null.
    Row ByID(int32_t dataId) const {
        auto it = _map.find(dataId);
        return it == _map.end() ? nullptr : it->second;
    }
    bool Exist(int32_t dataId) const { return _map.contains(dataId); }

    // A new list: priority descending, then id ascending; rows equal in both keep their file order.
    RowList ArrayOrder() const {
        RowList ordered = _data;
        std::stable_sort(ordered.begin(), ordered.end(), [](const Row& a, const Row& b) {
            const int32_t pa = a->Priority(), pb = b->Priority();
            if (pa != pb) return pa > pb;
            return a->Key() < b->Key();
        });
        return ordered;
    }

    // A new list of the rows of ArrayOrder that are open at `now` (Unix seconds).
    RowList GetOpen(int32_t now) const {
        RowList open = ArrayOrder();
        std::erase_if(open, [now](const Row& row) { return !IsOpen(*row, now); });
        return open;
    }

    // Both bounds inclusive; 0 is no bound.
    static bool IsOpen(const IDatatableRecord& row, int32_t now) {
        const int32_t open = row.OpenDate(), close = row.CloseDate();
        return (open == 0 || open <= now) && (close == 0 || now <= close);
    }

    // The file and JSON work below lives in Datatable.cpp, instantiated there for the 31 row types, so
    // that readers of tables need not see the codec or the store.

    // A table from the JSON text of a downloaded table (an array of row objects), decoded through the
    // default serializer options. DecodeError when the text is not JSON or not a list of rows; a nil in
    // place of the list ("null") is no list either.
    static std::shared_ptr<const Datatable> FromJson(std::string_view json);

    // The table to hold after a download. No text: the current table, or a new empty one (nothing is
    // written). A text: decoded, cached, and returned; a decoding error or a failed write reaches the
    // caller before the table is used, so the caller keeps its current one. When only the final rename
    // of the cache file fails the new table is still returned; `staleCache`, when given, tells that case
    // (true) from every other (false), so that the caller does not record the download as cached.
    static std::shared_ptr<const Datatable> UpdateDatatable(const std::optional<std::string>& remoteData,
                                                            std::shared_ptr<const Datatable> current,
                                                            std::string_view name,
                                                            bool* staleCache = nullptr);

    // The table in its cache file; null when there is no file, empty when the file cannot be read,
    // decrypted or decoded.
    static std::shared_ptr<const Datatable> LoadDatatable(std::string_view name);

    // Writes the rows as an array of row maps. True when the cache file now holds them (a failed flush of
    // the folder after the rename is only logged); false when only the final rename failed, which leaves
    // the old cache file (logged). Any earlier failure throws DatatableSaveError with the old file intact.
    [[nodiscard]] static bool SaveDatatable(const Datatable& table, std::string_view name);

    // The table shipped as the resource "Master/" + name; empty when there is none. Nothing is written.
    static std::shared_ptr<const Datatable> LoadDatatableFromResources(std::string_view name);

private:
    const Row& At(int32_t index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("Datatable<" + T::Name + ">: no row at position " +
                                    std::to_string(index));
        return _data[static_cast<std::size_t>(index)];
    }

    RowList _data;
    std::unordered_map<int32_t, Row> _map;
};

}  // namespace Tarka::Setting
