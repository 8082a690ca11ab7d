#pragma once
// Numbers as messages and recordings write them: the shortest text that reads
// back as the same value (2.75, 1e+39, 0.1).
//
// The standard library's floating-point to_chars does this exactly; where a
// library lacks it (the browser build's), the shortest "%g" precision that reads
// back the same stands in.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace swish {

namespace text_detail {

template <class Number>
std::string ShortestText(Number value, int mostDigits) {
#if defined(__cpp_lib_to_chars)
    (void)mostDigits;
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
#else
    char text[40];
    for (int digits = 1; digits <= mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (Number(std::strtod(text, nullptr)) == value) break;
    }
    return text;
#endif
}

}  // namespace text_detail

inline std::string ShortestText(double value) { return text_detail::ShortestText(value, 17); }
inline std::string ShortestText(float value) { return text_detail::ShortestText(value, 9); }

}  // namespace swish
