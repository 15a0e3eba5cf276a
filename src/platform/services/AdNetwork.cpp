/*
 * Keeps the subscribed handlers in one list per event kind and calls the matching list when an
 * event is raised; an ad record's text form shows a missing revenue as null.
 */
#include "platform/services/AdNetwork.h"

std::string AdInfo::ToString() const {
    std::string text = "adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceName: " + instanceName;
    // std::to_string writes six decimals, so 0.01 becomes 0.010000.
    text += ", revenue: " + (revenue ? std::to_string(*revenue) : std::string("null"));
    return text;
}

AdNetwork::AdNetwork() = default;

AdNetwork::~AdNetwork() = default;

void AdNetwork::Subscribe(AdEventKind kind, Handler handler) {
    _handlers[kind].push_back(std::move(handler));
}

void AdNetwork::Raise(const AdEvent& event) {
    auto found = _handlers.find(event.kind);
    if (found == _handlers.end()) return;
    // A handler may subscribe more handlers; those hear the next event, not this one.
    std::vector<Handler> handlers = found->second;
    for (const Handler& handler : handlers) handler(event);
}
