#pragma once
// Load state of one kind of ad, written by IronsourceManager, polled by SdkManager's waits and shown on
// the debug panel. The values are fixed.

#include <cstdint>
#include <string>

enum class IronsourceLoadStatus : int32_t {
    None = 0,
    NowLoading = 1,
    LoadSuccess = 2,
    LoadFail = 3,
    TimeOut = 4,      // never set by the adapter; the waits report it
    ShowLoadAds = 5,  // the loaded interstitial has been shown and closed
};

// The member's name, as the log lines write it ("LoadSuccess").
std::string ToString(IronsourceLoadStatus status);
