#pragma once

#include "engine/codec/Formatter.h"
#include "masterdata/MasterData.h"

namespace Tarka::Setting {

// "mst.pbs": an array whose element 0 is the stamp. Further elements are skipped and an empty array gives
// stamp 0; the tables are never part of it.
class MasterDataFormatter final : public engine::codec::Formatter<MasterData> {
public:
    void Serialize(engine::codec::MessagePackWriter& writer, const MasterData& value,
                   const engine::codec::SerializerOptions& options) const override;
    MasterData Deserialize(engine::codec::MessagePackReader& reader,
                           const engine::codec::SerializerOptions& options) const override;
};

}  // namespace Tarka::Setting
