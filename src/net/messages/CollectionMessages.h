/*
 * Plain data records for the collection and resident updates. A request wraps a list of small id
 * records, and the resident reply uses the same element type as its request. Numbers and flags
 * start at zero or false, and lists start without a value.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Tarka::Definition {

struct Location {
    std::int32_t location_id = 0;
};

// A hidden object of the collection book.
struct PuzzleItem {
    std::int32_t puzzle_item_id = 0;
    bool hint = false;
};

struct Resident {
    std::int32_t resident_id = 0;
    std::int32_t resident_level = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/collection/location/update".
struct CollectionLocationUpdate {
    // No value and an empty vector are distinct states, and an entry can itself be a null pointer.
    std::optional<std::vector<std::shared_ptr<Definition::Location>>> locations;
};

// POST "/collection/puzzle_item/update".
struct CollectionPuzzleItemUpdate {
    std::optional<std::vector<std::shared_ptr<Definition::PuzzleItem>>> puzzle_items;
};

// POST "/resident/update".
struct ResidentUpdate {
    std::optional<std::vector<std::shared_ptr<Definition::Resident>>> residents;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct ResidentUpdate {
    std::optional<std::vector<std::shared_ptr<Definition::Resident>>> residents;
};

}  // namespace Tarka::Response
