#pragma once
// Where the game is. The values are fixed: tools and the debug panel show them as numbers.

#include <cstdint>

enum class GameStatus : int32_t {
    None = 0,
    Title = 1,
    StageSelect = 2,
    WaitInGame = 3,
    PlayInGame = 4,
    ResultSuccess = 5,
    ResultFail = 6,
};
