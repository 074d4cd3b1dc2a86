#pragma once

#include <cstdint>
#include <memory>

#include "net/messages/VirtualCurrencyMessages.h"

namespace Tarka::Request {

// POST "/event/daily/open": the rubies paid for one more play of the daily spot.
struct EventOpenDailyEvent {
    std::int32_t virtual_currency_amount = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// GET "/event/daily": when the player last paid to open the event, and the server's clock.
struct EventGetDailyEvent {
    std::int32_t opened_at = 0;
    std::int32_t now = 0;
};

struct EventOpenDailyEvent {
    std::int32_t opened_at = 0;
    std::shared_ptr<Definition::VirtualCurrency> virtual_currency;
};

}  // namespace Tarka::Response
