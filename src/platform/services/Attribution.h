#pragma once
// The install-attribution service (a store build backs it with the vendor's SDK): the app connects at
// start-up and at every return from the background. An engine system implements it; components and systems find their
// engine's with GetEngine()->GetSystem<Attribution>().

#include <string>

class Attribution {
public:
    Attribution();
    virtual ~Attribution();
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    // Connects the instance for `sdkKey` (a product setting; never logged).
    virtual void Connect(const std::string& sdkKey) = 0;
};
