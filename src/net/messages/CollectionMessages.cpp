/*
 * Registers the location, puzzle item and resident records, the updates that carry them, and the
 * list types those updates use. An update is resolved in layers, from the request record to its
 * optional list to the element record, so the three kinds of row belong together.
 */
#include "net/messages/CollectionMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddCollectionRows(engine::codec::TableResolver& rows) {
    AddRecord<Definition::Location>(rows, {Field("location_id", &Definition::Location::location_id)});
    AddRecord<Definition::PuzzleItem>(rows, {Field("puzzle_item_id", &Definition::PuzzleItem::puzzle_item_id),
                                             Field("hint", &Definition::PuzzleItem::hint)});
    AddRecord<Definition::Resident>(rows, {Field("resident_id", &Definition::Resident::resident_id),
                                           Field("resident_level", &Definition::Resident::resident_level)});
    AddRecord<Request::CollectionLocationUpdate>(
        rows, {Field("locations", &Request::CollectionLocationUpdate::locations)});
    AddRecord<Request::CollectionPuzzleItemUpdate>(
        rows, {Field("puzzle_items", &Request::CollectionPuzzleItemUpdate::puzzle_items)});
    AddRecord<Request::ResidentUpdate>(rows, {Field("residents", &Request::ResidentUpdate::residents)});
    AddRecord<Response::ResidentUpdate>(rows, {Field("residents", &Response::ResidentUpdate::residents)});
    // The update members are optional vectors of shared pointers, which are types of their own
    // beside the element records. HomeGet::residents uses the Resident list as well.
    AddRecordList<Definition::Location>(rows);
    AddRecordList<Definition::PuzzleItem>(rows);
    AddRecordList<Definition::Resident>(rows);
}

}  // namespace Tarka::Network::detail
