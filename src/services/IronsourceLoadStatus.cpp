/*
 * Turns a load status into text for logs, with the bare number as the fallback.
 */
#include "services/IronsourceLoadStatus.h"

std::string ToString(IronsourceLoadStatus status) {
    switch (status) {
        case IronsourceLoadStatus::None:
            return "None";
        case IronsourceLoadStatus::NowLoading:
            return "NowLoading";
        case IronsourceLoadStatus::LoadSuccess:
            return "LoadSuccess";
        case IronsourceLoadStatus::LoadFail:
            return "LoadFail";
        case IronsourceLoadStatus::TimeOut:
            return "TimeOut";
        case IronsourceLoadStatus::ShowLoadAds:
            return "ShowLoadAds";
    }
    // Reached only by a value outside the enum, for example 9 cast to the type, which gives "9".
    return std::to_string(static_cast<int32_t>(status));
}
