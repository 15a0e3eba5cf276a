#pragma once
// What lies under a touch on the screen controls. The two bits are independent: bit 0 says a control
// tagged TapableTag is hit (a drag must not start or continue there), bit 1 that some other control is.

#include <cstdint>

// The tag of the screen controls a drag leaves alone (content tags its buttons with it; the ads drawn in
// the game window are given it).
constexpr const char* TapableTag = "UITapable";

enum class TapableUIEnum : int32_t {
    None = 0,
    ButtonOnly = 1,
    OtherUIOnly = 2,
    ButtonAndOtherUI = 3,
};

constexpr bool HasTapableButton(TapableUIEnum hit) {
    return (static_cast<int32_t>(hit) & 1) != 0;
}
