#pragma once
// A caller passed an argument the operation cannot accept; the message is shown to the developer as is.

#include <stdexcept>

class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A required argument was missing altogether (as opposed to present but unusable).
class ArgumentNullError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};
