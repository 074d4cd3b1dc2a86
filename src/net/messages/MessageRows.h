#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/TableResolver.h"

// How the message resolver's table is filled: one line per record, each family of messages in its own
// source file.
namespace Tarka::Network::detail {

// A message record is a map with string keys; a nil key is as malformed as any other non-string key.
template <class T>
void AddRecord(engine::codec::TableResolver& rows, std::vector<engine::codec::RecordMember<T>> members) {
    rows.Add<T>(std::make_shared<const engine::codec::MapRecordFormatter<T>>(std::move(members),
                                                                             engine::codec::NilKey::Reject));
}

// A list of records as message fields hold it: null, or an array whose elements may each be null.
template <class T>
void AddRecordList(engine::codec::TableResolver& rows) {
    using Elements = std::vector<std::shared_ptr<T>>;
    rows.Add<std::optional<Elements>, engine::codec::OptionalFormatter<Elements>>();
}

void AddAccountRows(engine::codec::TableResolver& rows);
void AddMigrationRows(engine::codec::TableResolver& rows);
void AddDatatableRows(engine::codec::TableResolver& rows);
void AddRankingRows(engine::codec::TableResolver& rows);
void AddHomeRows(engine::codec::TableResolver& rows);
void AddUserRows(engine::codec::TableResolver& rows);
void AddVirtualCurrencyRows(engine::codec::TableResolver& rows);
void AddTrunkRows(engine::codec::TableResolver& rows);
void AddGachaRows(engine::codec::TableResolver& rows);
void AddHeartRows(engine::codec::TableResolver& rows);
void AddProfileRows(engine::codec::TableResolver& rows);
void AddShopRows(engine::codec::TableResolver& rows);
void AddCouponRows(engine::codec::TableResolver& rows);
void AddItemRows(engine::codec::TableResolver& rows);
void AddSpotRows(engine::codec::TableResolver& rows);
void AddQuestRows(engine::codec::TableResolver& rows);
void AddChallengeRows(engine::codec::TableResolver& rows);
void AddEventRows(engine::codec::TableResolver& rows);
void AddCollectionRows(engine::codec::TableResolver& rows);

}  // namespace Tarka::Network::detail
