/*
 * Registers the ranking messages and the campaign reply with the table resolver.
 */
#include "net/messages/RankingMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddRankingRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::RankingUpdate>(rows, {Field("score", &Request::RankingUpdate::score)});
    AddRecord<Response::CampaignAchieve>(rows,
                                         {Field("achieved_at", &Response::CampaignAchieve::achieved_at)});
    // The empty field list is deliberate: RankingGet has no members, yet the type still gets a row
    // of its own.
    AddRecord<Response::RankingGet>(rows, {});
    AddRecord<Response::RankingUpdate>(rows, {Field("score", &Response::RankingUpdate::score)});
}

}  // namespace Tarka::Network::detail
