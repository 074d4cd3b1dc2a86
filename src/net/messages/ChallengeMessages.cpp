/*
 * Tells the resolver table how challenge claims and the challenge status map to wire keys. The
 * three claim requests carry a challenge_id, and their replies carry an item set. The row for the
 * Item record itself comes from AddItemRows, so claim replies rely on that function too.
 */
#include "net/messages/ChallengeMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddChallengeRows(engine::codec::TableResolver& rows) {
    // Total, daily and weekly claims share one shape but are separate types, so each has its own
    // row.
    AddRecord<Request::ChallengeReceiveTotal>(
        rows, {Field("challenge_id", &Request::ChallengeReceiveTotal::challenge_id)});
    AddRecord<Request::ChallengeReceiveDaily>(
        rows, {Field("challenge_id", &Request::ChallengeReceiveDaily::challenge_id)});
    AddRecord<Request::ChallengeReceiveWeekly>(
        rows, {Field("challenge_id", &Request::ChallengeReceiveWeekly::challenge_id)});
    AddRecord<Response::ChallengeReceiveTotal>(rows, {Field("item", &Response::ChallengeReceiveTotal::item)});
    AddRecord<Response::ChallengeReceiveDaily>(rows, {Field("item", &Response::ChallengeReceiveDaily::item)});
    AddRecord<Response::ChallengeReceiveWeekly>(rows,
                                                {Field("item", &Response::ChallengeReceiveWeekly::item)});
    // These lists hold plain integers rather than records, so no AddRecordList call goes with
    // them.
    AddRecord<Response::ChallengeStatus>(rows, {Field("daily", &Response::ChallengeStatus::daily),
                                                Field("weekly", &Response::ChallengeStatus::weekly),
                                                Field("total", &Response::ChallengeStatus::total)});
}

}  // namespace Tarka::Network::detail
