#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "masterdata/RemoteMasterData.h"

namespace Tarka::Definition {

// The master data of one download with its version stamp; the payload keeps its own key mapper.
struct Datatable {
    std::shared_ptr<RemoteMasterData> values;
    std::int32_t updated_at = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// The language code of GET "/datatable". It travels as the query parameter "suffix", never as a body.
struct DatatableGet {
    std::optional<std::string> suffix;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct DatatableGet {
    std::shared_ptr<Definition::Datatable> datatable;
};

}  // namespace Tarka::Response
