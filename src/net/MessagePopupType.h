#pragma once

#include <cstdint>

namespace Tarka::Network {

// The popup kinds of the global canvas (its PopupType is this enumeration), for the messages the server
// client shows through the UI kit.
enum class MessagePopupType : int32_t { Small = 0, Normal = 1, NoTitle = 2, SmallNoTitle = 3 };

}  // namespace Tarka::Network
