#pragma once

#include <memory>

#include "net/messages/ItemMessages.h"

namespace Tarka::Response {

// POST "/heart/recover" (sent without a record).
struct HeartRecover {
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
