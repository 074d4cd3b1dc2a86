#pragma once

#include <cstdint>
#include <memory>

namespace Tarka::Definition {

// A ruby balance in its two parts; a total is always free_amount + paid_amount.
struct VirtualCurrency {
    std::int32_t free_amount = 0;
    std::int32_t paid_amount = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Response {

// GET "/virtual_currency/list".
struct VirtualCurrencyList {
    std::shared_ptr<Definition::VirtualCurrency> virtual_currency;
};

}  // namespace Tarka::Response
