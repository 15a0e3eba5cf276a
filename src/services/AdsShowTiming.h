#pragma once
// When an interstitial would be shown around a result (a remote value nothing in the game reads yet).

#include <cstdint>

enum class AdsShowTiming : int32_t { None = 0, BeginResult_Int = 1, AfterResult_Int = 2 };

// 1 -> BeginResult_Int, 2 -> AfterResult_Int, every other value -> None.
AdsShowTiming ToAdsShowTiming(int64_t remoteValue);
