/*
 * Looks up and changes the skins of a town layout, and turns a whole layout into text and back.
 * The text is Base64 around the same stored form the formatters below define, so a change to their
 * field order also changes what exchanged texts mean.
 */
#include "playerdata/town/MapEditData.h"

#include "engine/codec/Base64.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"

using engine::codec::Field;

std::int32_t MapEditData::CurrentSkin(std::int32_t locationId) const {
    const Location* location = locations.get(locationId);
    return location ? location->SkinId : 0;
}

void MapEditData::SetLocationSkin(std::int32_t locationId, std::int32_t skinId) {
    // An existing entry changes only its skin; a new one carries its id both as key and as
    // LocationId, and the two must agree.
    if (locations.contains(locationId))
        locations.at(locationId).SkinId = skinId;
    else
        locations.insert_or_assign(locationId, Location{locationId, skinId});
}

std::string MapEditData::ConvertToBase64(const MapEditData& layout) {
    return engine::codec::Base64::Encode(engine::codec::Serializer::Serialize(layout));
}

MapEditData MapEditData::FromBase64(std::string_view text) {
    engine::codec::Bytes bytes;
    try {
        bytes = engine::codec::Base64::Decode(text);
    } catch (const engine::codec::Base64Error& error) {
        // One error for every text that gives no layout, so that a caller catches one kind.
        throw engine::codec::DecodeError(std::string("layout text: ") + error.what());
    }
    // Outside the try block because its own errors need no translation.
    return engine::codec::Serializer::Deserialize<MapEditData>(bytes);
}

MapEditDataFormatter::MapEditDataFormatter()
    : ArrayRecordFormatter({Field(&MapEditData::placedDecoList), Field(&MapEditData::locations)}) {}

MapEditData_LocationFormatter::MapEditData_LocationFormatter()
    : ArrayRecordFormatter(
          {Field(&MapEditData::Location::LocationId), Field(&MapEditData::Location::SkinId)}) {}
