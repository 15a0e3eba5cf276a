#pragma once
// The one error type for bad content (scenes, stages, settings, scripts): its message names the file,
// the object path and the field, so a designer can find the fault without a debugger.

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
