#pragma once

#include <cstdint>
#include <string>

#include "engine/task/Task.h"
#include "net/messages/VirtualCurrencyMessages.h"

// The title's account step: a new account when the device holds no valid one, else a login with the
// saved credentials. The server's maintenance dialog is silenced for both, as the title shows its own
// maintenance notice.
class AccountLogin {
public:
    enum class Result {
        Success,
        Maintenance,  // the title shows its notice and takes taps again
        Failed,       // the client's dialog (or the title's) returns to the title
    };
    struct Outcome {
        Result result = Result::Failed;
        // The login reply's currency; empty after a registration.
        Tarka::Definition::VirtualCurrency currency;
    };

    // Whether the next step registers: no user save file, or one without a valid user.
    static bool NeedsRegister();
    // Registers or logs in and applies the reply (credentials, default name, bundle list, login time).
    static engine::Task<Outcome> RegisterOrLogin();

    // The name of a newly registered player: "default_username_prefix" with its "id" replaced by the
    // user id modulo 10000 (no leading zeros).
    static std::string DefaultPlayerName(int32_t userId);
};
