#pragma once

#include <cstdint>

// A dialog's answer; 0 until the dialog sets one.
enum class UIDialogResult : int32_t {
    None = 0,
    Ok = 1,
    Ok2 = 2,
    Cancel = 3,
};
