/*
 * Turns a show status into the text used in log lines, spelled exactly as the enum member.
 */
#include "services/IronsourceShowAdsStatus.h"

std::string ToString(IronsourceShowAdsStatus status) {
    switch (status) {
        case IronsourceShowAdsStatus::None:
            return "None";
        case IronsourceShowAdsStatus::PrepareShow:
            return "PrepareShow";
        case IronsourceShowAdsStatus::PrepareShow_A:
            return "PrepareShow_A";
        case IronsourceShowAdsStatus::PrepareShow_B:
            return "PrepareShow_B";
        case IronsourceShowAdsStatus::ShowSuccee:
            return "ShowSuccee";
        case IronsourceShowAdsStatus::ShowFailed:
            return "ShowFailed";
        case IronsourceShowAdsStatus::Closed:
            return "Closed";
        case IronsourceShowAdsStatus::TimeOut:
            return "TimeOut";
        case IronsourceShowAdsStatus::PrepareAvailable:
            return "PrepareAvailable";
        case IronsourceShowAdsStatus::Available:
            return "Available";
        case IronsourceShowAdsStatus::UnAvailable:
            return "UnAvailable";
    }
    // Only a value outside the named members gets here, such as a cast from another integer: 11
    // gives "11". The switch has no default, so a compiler can warn when a new member lacks its
    // case.
    return std::to_string(static_cast<int32_t>(status));
}
