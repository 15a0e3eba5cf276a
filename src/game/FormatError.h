#pragma once
// A text that should hold a number (a cipher group, a stored integer or float) does not.

#include <stdexcept>

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
