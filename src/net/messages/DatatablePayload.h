#pragma once

#include <optional>
#include <string>

#include "engine/codec/OrderedMap.h"

namespace Tarka::Definition {

// The master-data payload as it travels: each table's key to that table's JSON text, plus "text_ja" and
// "text_en". Held as the map of strings it arrives as, in the server's order.
using DatatablePayload = std::optional<engine::OrderedMap<std::string, std::optional<std::string>>>;

}  // namespace Tarka::Definition
