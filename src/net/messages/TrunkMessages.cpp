/*
 * Registers the replies of the three trunk calls with the table resolver. Each call has a pair of
 * types: a result record for what came out, and an outer reply that holds the item set and a
 * pointer to that result.
 */
#include "net/messages/TrunkMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddTrunkRows(engine::codec::TableResolver& rows) {
    // The three result types have the same members but are unrelated C++ types, so each has its
    // own row; a key added to one must be added to the others by hand if they are to stay alike.
    AddRecord<Response::TrunkGetMyTrunkResult>(
        rows, {Field("type_id", &Response::TrunkGetMyTrunkResult::type_id),
               Field("extra_type_id", &Response::TrunkGetMyTrunkResult::extra_type_id),
               Field("amount", &Response::TrunkGetMyTrunkResult::amount)});
    // The result is a single pointer, not a vector, so no list is registered for it.
    AddRecord<Response::TrunkGetMyTrunk>(rows, {Field("item", &Response::TrunkGetMyTrunk::item),
                                                Field("result", &Response::TrunkGetMyTrunk::result)});
    AddRecord<Response::TrunkGetOtherTrunkResult>(
        rows, {Field("type_id", &Response::TrunkGetOtherTrunkResult::type_id),
               Field("extra_type_id", &Response::TrunkGetOtherTrunkResult::extra_type_id),
               Field("amount", &Response::TrunkGetOtherTrunkResult::amount)});
    AddRecord<Response::TrunkGetOtherTrunk>(rows, {Field("item", &Response::TrunkGetOtherTrunk::item),
                                                   Field("result", &Response::TrunkGetOtherTrunk::result)});
    AddRecord<Response::TrunkBuyOtherTrunkResult>(
        rows, {Field("type_id", &Response::TrunkBuyOtherTrunkResult::type_id),
               Field("extra_type_id", &Response::TrunkBuyOtherTrunkResult::extra_type_id),
               Field("amount", &Response::TrunkBuyOtherTrunkResult::amount)});
    AddRecord<Response::TrunkBuyOtherTrunk>(rows, {Field("item", &Response::TrunkBuyOtherTrunk::item),
                                                   Field("result", &Response::TrunkBuyOtherTrunk::result)});
}

}  // namespace Tarka::Network::detail
