#pragma once
// Turns the stage order text ({"stagelist":[3,1,2]}) into a RemoteConfigJson. The member name is matched
// exactly and other members are ignored. An empty text, text that is not a JSON object, or a "stagelist"
// that is not an array of 32-bit integers gives a record without a list (the default order).

#include "services/RemoteConfigJson.h"

#include <string>

class RemoteConfigParser {
public:
    static RemoteConfigJson ToRemoteConfigObject(const std::string& jsonStr);
};
