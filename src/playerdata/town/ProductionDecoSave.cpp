#include "playerdata/town/ProductionDecoSave.h"

#include <algorithm>
#include <limits>

#include "app/stack/GlobalCanvas.h"
#include "playerdata/FixedWidthInteger.h"

using engine::codec::Field;

std::int32_t ProductionDecoData::CalcRemainingTime(std::int64_t currentTick,
                                                   const DecoProductionEffectMaster& row) const {
    const std::int64_t remainingTicks =
        static_cast<std::int64_t>(row.interval_sec) * TicksPerSecond + _lastCollectedTick - currentTick;
    // A tick read as 0, or a clock set far off, gives seconds beyond int32, which do not convert: they
    // are held at its ends first.
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    const double seconds = static_cast<double>(remainingTicks) / static_cast<double>(TicksPerSecond);
    return static_cast<std::int32_t>(std::clamp(seconds, Lowest, Highest));
}

std::shared_ptr<ProductionDecoData> ProductionDecoSave::Get(std::int32_t productionId) const {
    const auto* found = _productions.get(productionId);
    return found ? *found : nullptr;
}

void ProductionDecoSave::AddProduction(std::int32_t productionId) {
    AddProduction(productionId, Nimbel::UI::GlobalCanvas::Tick());
}

void ProductionDecoSave::AddProduction(std::int32_t productionId, std::int64_t currentTick) {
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
        if (const auto record = Get(productionId))
            record->Grade = count;
        else
            AddProduction(productionId, currentTick);
    }
}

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

void ProductionDecoDataFormatter::Serialize(engine::codec::MessagePackWriter& writer,
                                            const ProductionDecoData& value,
                                            const engine::codec::SerializerOptions&) const {
    writer.WriteArrayHeader(2);
    playerdata::WriteFixedInt32(writer, value._productionDecoId);
    playerdata::WriteFixedInt64(writer, value._lastCollectedTick);
}
