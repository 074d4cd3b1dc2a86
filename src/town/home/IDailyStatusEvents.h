#pragma once

#include "net/messages/VirtualCurrencyMessages.h"

// The daily analytics status of the player's balance, sent after a login (TownServices::DailyStatus,
// filled by the title folder, which keeps the reporter).
class IDailyStatusEvents {
public:
    virtual ~IDailyStatusEvents() = default;
    virtual void DailyStatusEvent(const Tarka::Definition::VirtualCurrency& currency) = 0;
};
