#pragma once

#include <cstdint>
#include <memory>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "store/ItemCount.h"

// One production deco's timer: the moment of its last collection (or acquisition) in UTC ticks of
// 100 ns, and its grade, which follows the owned count from the next synchronisation on.
class ProductionDecoData {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int32_t Grade = 1;  // not stored: a record read from the save is grade 1 until synchronised

    ProductionDecoData() = default;
    ProductionDecoData(std::int32_t productionId, std::int64_t tick)
        : _productionDecoId(productionId), _lastCollectedTick(tick) {}

    std::int32_t ProductionId() const { return _productionDecoId; }
    std::int64_t LastCollectedTick() const { return _lastCollectedTick; }
    // Whole seconds until the output row's interval has passed, truncated toward zero: 0 or less is full,
    // so a building counts as full during the last second of its interval.
    std::int32_t CalcRemainingTime(std::int64_t currentTick, const DecoProductionEffectMaster& row) const;
    void UpdateCollectedTick(std::int64_t currentTick) { _lastCollectedTick = currentTick; }

private:
    friend class ProductionDecoDataFormatter;

    std::int32_t _productionDecoId = 0;
    std::int64_t _lastCollectedTick = 0;
};

// The timers of every production deco the player has obtained, by production id, inside the user save.
// Records are added, never removed; nothing here saves.
class ProductionDecoSave {
public:
    using ProductionMap = engine::OrderedMap<std::int32_t, std::shared_ptr<ProductionDecoData>>;

    bool Exist(std::int32_t productionId) const { return _productions.contains(productionId); }
    // None for a production deco without a record.
    std::shared_ptr<ProductionDecoData> Get(std::int32_t productionId) const;
    // A record of grade 1 whose interval starts at the global canvas's tick; nothing when one exists.
    void AddProduction(std::int32_t productionId);
    void AddProduction(std::int32_t productionId, std::int64_t currentTick);
    // Each owned production deco (count above 0) gets its grade from its count, or a new record at grade 1
    // starting at the global canvas's tick. A record no longer owned keeps its last grade.
    void SetProductionDeco(const ItemCount::Map& owned);
    void SetProductionDeco(const ItemCount::Map& owned, std::int64_t currentTick);
    // In the order the records were made.
    const ProductionMap& Productions() const { return _productions; }

    // A record stored as nil is read as the production's record, due at once.
    void OnAfterDeserialize();

private:
    friend class ProductionDecoSaveFormatter;
    ProductionMap _productions;
};

// Saved form: [map of production id to record]; a missing or nil map reads as empty.
class ProductionDecoSaveFormatter final : public engine::codec::ArrayRecordFormatter<ProductionDecoSave> {
public:
    ProductionDecoSaveFormatter();
};

// Saved form: [production id as a 32-bit integer (0xd2), tick as a 64-bit integer (0xd3)]; any integer
// form reads, and a missing element reads as 0.
class ProductionDecoDataFormatter final : public engine::codec::ArrayRecordFormatter<ProductionDecoData> {
public:
    ProductionDecoDataFormatter();
    void Serialize(engine::codec::MessagePackWriter& writer, const ProductionDecoData& value,
                   const engine::codec::SerializerOptions& options) const override;
};
