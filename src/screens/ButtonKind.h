#pragma once
// The kinds of the in-world panel buttons (values are stored in stage templates).

#include <cstdint>
#include <string>

enum class ButtonKind : int32_t { None = 0, Replay = 1, List = 2, Next = 3, Skip = 4 };

// The member's name, e.g. "Skip" (the number for a value outside the enum).
std::string ToString(ButtonKind kind);
