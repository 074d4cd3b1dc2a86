/*
 * Registers the quest messages with the table resolver, one row for each record type.
 */
#include "net/messages/QuestMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddQuestRows(engine::codec::TableResolver& rows) {
    AddRecord<Request::QuestComplete>(rows, {Field("quest_id", &Request::QuestComplete::quest_id)});
    // The member is an optional vector, which can hold "no list" as distinct from an empty list.
    AddRecord<Response::QuestGetStatus>(
        rows, {Field("completed_quest_ids", &Response::QuestGetStatus::completed_quest_ids)});
    AddRecord<Response::QuestComplete>(rows, {Field("item", &Response::QuestComplete::item)});
}

}  // namespace Tarka::Network::detail
