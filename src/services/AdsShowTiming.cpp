/*
 * Maps a remote number to an ad timing, with None for whatever it does not recognise.
 */
#include "services/AdsShowTiming.h"

AdsShowTiming ToAdsShowTiming(int64_t remoteValue) {
    // Compared at 64 bits: 4294967297 gives None, though cut to 32 bits it would read as 1.
    if (remoteValue == 1) return AdsShowTiming::BeginResult_Int;
    if (remoteValue == 2) return AdsShowTiming::AfterResult_Int;
    return AdsShowTiming::None;
}
