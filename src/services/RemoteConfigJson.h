#pragma once
// The remote stage order: entry i is the 1-based stage template played at position i of every pass
// through the templates; absent: the default order.

#include <cstdint>
#include <optional>
#include <vector>

class RemoteConfigJson {
public:
    std::optional<std::vector<int32_t>> stagelist;
};
