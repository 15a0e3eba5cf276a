#pragma once
// The install-attribution service (a store build backs it with the vendor's SDK): the app connects at
// start-up and at every return from the background. An engine system implements it; Current() finds the current
// engine's.

#include <string>

class Attribution {
public:
    Attribution();
    virtual ~Attribution();
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    // The current engine's implementation (see Engine::Current()), or nullptr when none is installed.
    static Attribution* Current();

    // Connects the instance for `sdkKey` (a product setting; never logged).
    virtual void Connect(const std::string& sdkKey) = 0;
};
