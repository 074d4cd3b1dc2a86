#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Nimbel {

// A random table of ids with values: one pick by weight, or an independent chance per entry in per cent
// or per mille; under limited stock each drawn entry leaves the table. Random numbers come from the
// engine's shared generator, in an order that is part of the behaviour (see Draw).
class LootBox {
public:
    enum class TableType : int32_t { Weight = 0, IndividualPercent = 1, IndividualPermill = 2 };
    enum class StockType : int32_t { Unlimited = 0, Limited = 1 };

    struct Data {
        int32_t DataId = 0;
        int32_t Value = 0;
        bool operator==(const Data&) const = default;
    };
    using Table = std::vector<Data>;

    // The table is shared, not copied: limited draws shorten the caller's list too.
    LootBox(std::shared_ptr<Table> table, TableType tableType, StockType stockType);
    LootBox(Table table, TableType tableType, StockType stockType)
        : LootBox(std::make_shared<Table>(std::move(table)), tableType, stockType) {}

    // The drawn ids. Weight: at most one, from one random int below the sum of the weights (none for a
    // zero sum). Individual: each entry from the last to the first hits with its chance times bonusRate,
    // taking one random float only when that chance lies strictly between 0 and 1; the ids come out in
    // reverse table order.
    std::vector<int32_t> Draw(float bonusRate = 1.0f);

    // Pairs the lists element by element, as long as the shorter one.
    static Table CreateTableData(const std::vector<int32_t>& dataIds, const std::vector<int32_t>& data);
    // True with the given probability; no random number for one of 0 or less, or 1 or more.
    static bool Bernoulli(float probability);

    // Inspection: count draws on a copy of the stock, as "id:times" in the order the ids first came out.
    std::vector<std::string> Simulation(int32_t count);
    // Each entry's chance, highest first (ties in table order), as "[id, chance]".
    std::vector<std::string> Probability() const;
    std::string ToString() const;

    const std::shared_ptr<Table>& GetTable() const { return _table; }

private:
    void Remove(const Data& drawn);

    TableType _tableType;
    StockType _stockType;
    std::shared_ptr<Table> _table;
};

const char* ToString(LootBox::TableType type);
const char* ToString(LootBox::StockType type);

}  // namespace Nimbel
