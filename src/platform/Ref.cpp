/*
 * Builds the error for a Ref used without a live object, telling one never set from one whose
 * object has gone.
 */
#include "platform/Ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || !name) return type.name();
    std::string result = name;
    // __cxa_demangle allocates the name with malloc, so it is released with free once copied.
    std::free(name);
    return result;
}

}  // namespace

void ThrowMissingReference(const std::type_info& type, const std::string& objectName) {
    const std::string what = "Ref<" + Demangled(type) + ">";
    if (objectName.empty()) throw MissingReference(what + " used, but it was never set");
    throw MissingReference(what + " used, but its object \"" + objectName + "\" is gone");
}
