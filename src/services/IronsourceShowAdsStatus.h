#pragma once
// Show state of interstitials and rewarded videos (the rewarded one also carries availability), written
// by IronsourceManager, polled by SdkManager's waits and shown on the debug panel. The values are fixed.

#include <cstdint>
#include <string>

enum class IronsourceShowAdsStatus : int32_t {
    None = 0,
    PrepareShow = 1,
    PrepareShow_A = 2,  // never set; the debug panel has a text for it
    PrepareShow_B = 3,  // never set; the debug panel has a text for it
    ShowSuccee = 4,
    ShowFailed = 5,
    Closed = 6,
    TimeOut = 7,           // never set by the adapter; the waits report it
    PrepareAvailable = 8,  // never set; the debug panel has a text for it
    Available = 9,
    UnAvailable = 10,
};

// The member's name, as the log lines write it ("ShowSuccee").
std::string ToString(IronsourceShowAdsStatus status);
