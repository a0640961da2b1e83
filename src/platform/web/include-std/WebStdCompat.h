#pragma once
// Read by every file of the browser build (cmake/WebPlatform.cmake): what emscripten 3.1.6's libc++
// lacks of C++17/20 and the engine uses. Its <charconv> converts integers only, and the game reads and
// writes real numbers with std::from_chars and std::to_chars (the shortest text that reads back the
// same); <bit> has no std::bit_cast. The text here is always in the "C" locale (the page has no other),
// which is what from_chars and to_chars mean.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace std {
namespace shark_web {
template <typename Real, typename Convert>
from_chars_result RealFromChars(const char* first, const char* last, Real& value, Convert convert) {
    char buffer[128];
    const size_t n = static_cast<size_t>(last - first) < sizeof(buffer) - 1
                         ? static_cast<size_t>(last - first)
                         : sizeof(buffer) - 1;
    // from_chars takes no leading spaces or plus sign; strtod would.
    if (n == 0 || first[0] == ' ' || first[0] == '\t' || first[0] == '\n' || first[0] == '+')
        return {first, errc::invalid_argument};
    memcpy(buffer, first, n);
    buffer[n] = 0;
    char* end = nullptr;
    errno = 0;
    const Real parsed = convert(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
    value = parsed;
    return {first + (end - buffer), errc{}};
}

// The shortest digits that read back as the same value, written as fixed or scientific, whichever is
// shorter (fixed on a tie), as std::to_chars without a format writes them.
template <typename Real, typename Convert>
to_chars_result RealToChars(char* first, char* last, Real value, Convert convert) {
    char sci[64], fixed[400];
    if (value != value || value == numeric_limits<Real>::infinity() ||
        value == -numeric_limits<Real>::infinity()) {
        const char* text = value != value ? "nan" : value > 0 ? "inf" : "-inf";
        const size_t n = strlen(text);
        if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
        memcpy(first, text, n);
        return {first + n, errc{}};
    }
    int digits = 1;
    for (; digits < numeric_limits<Real>::max_digits10; ++digits) {
        snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (convert(sci, nullptr) == value) break;
    }
    snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    // "d.ddde+XX": the exponent tells how many decimals the fixed form needs.
    const char* e = strchr(sci, 'e');
    const int exponent = e ? atoi(e + 1) : 0;
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    // to_chars writes the exponent with at least two digits and the mantissa without a lone point.
    char shortSci[64];
    {
        const size_t mantissa = static_cast<size_t>(e - sci);
        memcpy(shortSci, sci, mantissa);
        snprintf(shortSci + mantissa, sizeof shortSci - mantissa, "e%c%02d", exponent < 0 ? '-' : '+',
                 exponent < 0 ? -exponent : exponent);
    }
    const char* best = strlen(fixed) <= strlen(shortSci) ? fixed : shortSci;
    const size_t n = strlen(best);
    if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
    memcpy(first, best, n);
    return {first + n, errc{}};
}
}  // namespace shark_web

inline to_chars_result to_chars(char* first, char* last, double value) {
    return shark_web::RealToChars(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return shark_web::RealToChars(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return shark_web::RealFromChars(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return shark_web::RealFromChars(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}
template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// The SSE code paths compile for WebAssembly SIMD (-msse, emscripten's xmmintrin.h), but clang has no
// x86 builtins there: the steering's four square roots at once are WebAssembly's own, which rounds
// correctly as SSE's sqrtps does.
#if defined(__wasm_simd128__) && defined(__SSE__) && !defined(__builtin_ia32_sqrtps)
#define __builtin_ia32_sqrtps(v) ((__typeof__(v))__builtin_wasm_sqrt_f32x4((__f32x4)(v)))
#endif
