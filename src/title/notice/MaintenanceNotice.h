#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/Task.h"

// What the title shows when the game server answers its register or login with maintenance: the
// planned end read from the notice server's "maintenance.txt", or the connection message when that
// cannot be had. The title starts it and does not wait for it.
class MaintenanceNotice {
public:
    // Fetches the file in a connecting scope and shows one of the two small messages; ends once the
    // message is up (not when it is closed). Never fails.
    static engine::Task<void> CheckMaintenance();

    // The planned end in Unix seconds: one signed 32-bit decimal integer, white space around it and a
    // leading sign allowed; none for anything else.
    static std::optional<int32_t> ParseEndTime(std::string_view body);
    // The message body for that end, in the device's local time.
    static std::string FinishedAtText(int32_t endTime);
};
