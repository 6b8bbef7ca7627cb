#pragma once
// Comparison that ignores the case of ASCII letters only; other bytes, such as those of UTF-8
// Chinese text, must be equal as they are.
#include <algorithm>
#include <string_view>

namespace velunor {

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace velunor
