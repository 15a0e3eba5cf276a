#include "platform/services/AttributionLocal.h"

#include "platform/Log.h"

void AttributionLocal::Connect(const std::string& sdkKey) {
    ++_connectCount;
    // The key identifies the product account: only whether one is set is worth a log line.
    if (sdkKey.empty()) {
        Log::Error("Attribution connect without an SDK key");
        return;
    }
    Log::Info("Attribution connected");
}
