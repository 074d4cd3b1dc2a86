#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/Formatter.h"
#include "playerdata/DroppedRubySave.h"

// Saved form: [CreatedAt, Amount, DropGroup, TreasureGroup]; the check value is not stored. A record is
// built from the values read, so its check value is computed afresh: the check guards a record while it
// waits in memory, not the file.
class DroppedRubyItemFormatter final : public engine::codec::Formatter<DroppedRubySave::ModifyItem> {
public:
    void Serialize(engine::codec::MessagePackWriter& writer, const DroppedRubySave::ModifyItem& value,
                   const engine::codec::SerializerOptions& options) const override;
    DroppedRubySave::ModifyItem Deserialize(engine::codec::MessagePackReader& reader,
                                            const engine::codec::SerializerOptions& options) const override;
};

// Saved form: [items].
class DroppedRubySaveFormatter final : public engine::codec::ArrayRecordFormatter<DroppedRubySave> {
public:
    DroppedRubySaveFormatter() : ArrayRecordFormatter({engine::codec::Field(&DroppedRubySave::items)}) {}
};
