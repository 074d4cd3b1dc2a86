#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The user id a player typed into the friend search: the whole text is one 32-bit signed decimal number,
// with blanks around it and one leading sign allowed; anything else is no id.
std::optional<std::int32_t> ParseSearchUserId(std::string_view text);
