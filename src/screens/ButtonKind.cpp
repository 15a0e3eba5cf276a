/*
 * Turns a button kind into text, used for example in the failure panel's push log.
 */
#include "screens/ButtonKind.h"

std::string ToString(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::None:
            return "None";
        case ButtonKind::Replay:
            return "Replay";
        case ButtonKind::List:
            return "List";
        case ButtonKind::Next:
            return "Next";
        case ButtonKind::Skip:
            return "Skip";
    }
    // With no default case above, compilers can warn about a new kind that lacks a name.
    return std::to_string(static_cast<int32_t>(kind));
}
