#pragma once
// A shared library opened at run time instead of being linked, for the large optional ones (the audio
// mixer with its decoders, the SVG and PNG loader): the dynamic linker maps and relocates such a library
// and everything it needs only when it is opened, not before main() on the way to the first frame.
//
//     std::string why;
//     LoadedLibrary library = LoadedLibrary::Open("libfoo.so.1", why);
//     if (!library || !library.Bind(fooStart, "foo_start")) ... // why says what is missing
//
// A library opened this way stays for the rest of the process: what is loaded is used until exit,
// destructors of static objects included, so closing it early could only leave calls into nothing.

#include <cstring>
#include <string>

class LoadedLibrary {
public:
    LoadedLibrary() = default;
    // Empty (false) with the loader's reason in `why` when the library cannot be opened.
    static LoadedLibrary Open(const std::string& file, std::string& why);
    // The file one of SDL's own add-on libraries (`name` as "SDL2_ttf") has on this platform.
    static std::string SdlAddOnFile(const char* name);

    explicit operator bool() const { return _handle != nullptr; }
    // Points `function` at the library's function `name`; false (and `function` null) when it has none.
    template <class Function>
    bool Bind(Function& function, const char* name) const {
        void* symbol = Symbol(name);
        static_assert(sizeof function == sizeof symbol, "a function pointer the size of a data pointer");
        // (std::bit_cast in effect; the web build's C++ library does not have it yet.)
        std::memcpy(&function, &symbol, sizeof function);
        return function != nullptr;
    }
    // The same, for a table bound in one go: a missing function is noted in `failure` ("FILE has no
    // NAME"), the first one only, so a table reports what stopped it rather than every later loss.
    template <class Function>
    void Bind(Function& function, const char* name, std::string& failure) const {
        if (!Bind(function, name)) NoteMissing(name, failure);
    }

private:
    void* Symbol(const char* name) const;
    void NoteMissing(const char* name, std::string& failure) const;
    void* _handle = nullptr;
    std::string _file;
};

// A table of a library's functions as bound once per process (a function-local static of its user), with
// the first thing that stopped it.
template <class Table>
struct LoadedTable {
    Table functions;
    std::string failure;  // empty when every function is there

    // The table, or nullptr with the reason in `why`.
    const Table* Get(std::string& why) const {
        if (failure.empty()) return &functions;
        why = failure;
        return nullptr;
    }
};
