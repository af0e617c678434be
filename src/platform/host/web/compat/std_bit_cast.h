// SPDX-License-Identifier: MIT
// std::bit_cast for the C++ library of Debian's Emscripten, which predates it: the compiler's
// own builtin under the standard name, given to every file of the web build (-include).
#pragma once

#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
