/*
 * Keeps a timer for each production deco and works out how long until its output is due. Owned
 * counts come in through SetProductionDeco, which grades existing records and creates the rest
 * through AddProduction. The overloads without a tick read the global canvas's clock and pass it
 * on, so the logic itself runs on a given time. The formatters at the end map the records to their
 * saved arrays.
 */
#include "playerdata/town/ProductionDecoSave.h"

#include "app/stack/GlobalCanvas.h"
#include "playerdata/FixedWidthInteger.h"
#include "store/SaturatingCount.h"

using engine::codec::Field;

std::int32_t ProductionDecoData::CalcRemainingTime(std::int64_t currentTick,
                                                   const DecoProductionEffectMaster& row) const {
    // Last collection minus now is the elapsed time as a negative number, added to the interval:
    // 3600 s with 10 s elapsed leaves 3590 s. Saturating steps keep extreme ticks from overflowing
    // and flipping the sign.
    const std::int64_t remainingTicks =
        store::SaturatingAdd(store::SaturatingMultiply<std::int64_t>(row.interval_sec, TicksPerSecond),
                             store::SaturatingSubtract(_lastCollectedTick, currentTick));
    return store::SaturatingCast<std::int32_t>(static_cast<double>(remainingTicks) /
                                               static_cast<double>(TicksPerSecond));
}

std::shared_ptr<ProductionDecoData> ProductionDecoSave::Get(std::int32_t productionId) const {
    const auto* found = _productions.get(productionId);
    return found ? *found : nullptr;
}

void ProductionDecoSave::AddProduction(std::int32_t productionId) {
    AddProduction(productionId, Nimbel::UI::GlobalCanvas::Tick());
}

void ProductionDecoSave::AddProduction(std::int32_t productionId, std::int64_t currentTick) {
    // Keeps the first tick, so adding a production again does not restart its timer.
    if (Exist(productionId)) return;
    _productions.insert_or_assign(productionId,
                                  std::make_shared<ProductionDecoData>(productionId, currentTick));
}

void ProductionDecoSave::SetProductionDeco(const ItemCount::Map& owned) {
    SetProductionDeco(owned, Nimbel::UI::GlobalCanvas::Tick());
}

void ProductionDecoSave::SetProductionDeco(const ItemCount::Map& owned, std::int64_t currentTick) {
    for (const auto& [productionId, count] : owned) {
        if (count == 0) continue;
        // A new record stays at grade 1 even when the count is 2; the next call with the same
        // counts finds it and sets 2.
        if (const auto record = Get(productionId))
            record->Grade = count;
        else
            AddProduction(productionId, currentTick);
    }
}

// Without this a nil record would never be repaired: Get would return none, yet Exist would be
// true, so AddProduction would return early.
void ProductionDecoSave::OnAfterDeserialize() {
    for (const auto& [productionId, record] : _productions) {
        if (!record) _productions.at(productionId) = std::make_shared<ProductionDecoData>(productionId, 0);
    }
}

ProductionDecoSaveFormatter::ProductionDecoSaveFormatter()
    : ArrayRecordFormatter({Field(&ProductionDecoSave::_productions)}) {}

ProductionDecoDataFormatter::ProductionDecoDataFormatter()
    : ArrayRecordFormatter(
          {Field(&ProductionDecoData::_productionDecoId), Field(&ProductionDecoData::_lastCollectedTick)}) {}

// Replaces the inherited writing to fix the integer widths. The order must match the constructor's
// fields, which still drive reading.
void ProductionDecoDataFormatter::Serialize(engine::codec::MessagePackWriter& writer,
                                            const ProductionDecoData& value,
                                            const engine::codec::SerializerOptions&) const {
    writer.WriteArrayHeader(2);
    playerdata::WriteFixedInt32(writer, value._productionDecoId);
    playerdata::WriteFixedInt64(writer, value._lastCollectedTick);
}
