#pragma once

namespace engine {

// The keys the game reads; Escape is the device's back key.
enum class KeyCode { Escape, Return, Backspace, Space, Tab };

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Tab) + 1;

}  // namespace engine
