#pragma once
// Attribution in this build: there is no store to attribute installs to, so a connect is only logged.

#include "platform/EngineSystem.h"
#include "platform/services/Attribution.h"

class AttributionLocal : public EngineSystem, public Attribution {
public:
    void Connect(const std::string& sdkKey) override;
    int ConnectCount() const { return _connectCount; }

private:
    int _connectCount = 0;
};
