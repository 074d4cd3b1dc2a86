#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/town/MapEditData.h"

// The town's member of the user save: the last saved layout. The town map edits copies and stores them
// back through UpdateMapEditData.
class MapSave {
public:
    // The held layout itself; copy it before editing.
    const ::MapEditData& MapEditData() const { return mapEditData; }
    // Stores a copy, so later changes of `layout` do not reach the save.
    void UpdateMapEditData(const ::MapEditData& layout) { mapEditData = layout.Clone(); }

private:
    friend class MapSaveFormatter;
    ::MapEditData mapEditData;
};

// Saved form: [layout]; a missing or nil layout reads as an empty one.
class MapSaveFormatter final : public engine::codec::ArrayRecordFormatter<MapSave> {
public:
    MapSaveFormatter() : ArrayRecordFormatter({engine::codec::Field(&MapSave::mapEditData)}) {}
};
