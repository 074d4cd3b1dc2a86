#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/text/Language.h"
#include "app/text/Word.h"

// What the present box's rows share: the item's name and the message in the player's language, which is
// the Japanese one for "ja" and the English one for every other language.
namespace CouponText {

inline std::string ItemTitle(std::int32_t type, std::int32_t id) {
    return Word::ItemName(type, id).Name.value_or("");
}

inline std::string Message(const std::optional<std::string>& ja, const std::optional<std::string>& en) {
    return (Tarka::DataType::Language::Current == "ja" ? ja : en).value_or("");
}

}  // namespace CouponText
