#pragma once
// The C++20 coroutine library under its standard names. The web build's C++ library (libc++ 13) ships
// it only as <experimental/coroutine>, which its compiler (clang 14) also looks in; the names it needs
// are brought into std here, so the rest of the code writes std::coroutine_handle everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
