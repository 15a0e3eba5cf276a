#pragma once
// A component whose settings a configuration update can replace wholesale. The new settings take
// effect the next time the component uses them.

namespace Orvo::HyperCasualGame {

template <class T>
class IRemoteConfigUpdate {
public:
    virtual ~IRemoteConfigUpdate() = default;
    virtual void RCUpdate(T updatedClass) = 0;
};

}  // namespace Orvo::HyperCasualGame
