#pragma once
// IEEE half-precision floats as the GPU reads them (GL_HALF_FLOAT), for the narrow instance record.
// ToHalf rounds to the nearest half, ties to even, exactly as the processor's own conversion (F16C's
// VCVTPS2PH in round-to-nearest mode) does, so a record packed by either is the same bits. Every
// multiple of 2^-11 in [0, 1], which is every texture coordinate of an atlas up to 2048 texels a side,
// is a half exactly.

#include <cstdint>
#include <cstring>

namespace shark {

inline std::uint16_t ToHalf(float value) {
    std::uint32_t f;
    std::memcpy(&f, &value, sizeof f);
    const std::uint32_t sign = (f >> 16) & 0x8000u;
    const std::uint32_t a = f & 0x7fffffffu;
    if (a >= 0x7f800000u) {
        // Infinity stays infinity; a NaN stays a NaN, made quiet, with the top of its payload.
        return static_cast<std::uint16_t>(a == 0x7f800000u ? sign | 0x7c00u
                                                           : sign | 0x7e00u | ((a >> 13) & 0x1ffu));
    }
    if (a >= 0x477ff000u) return static_cast<std::uint16_t>(sign | 0x7c00u);  // 65520 and up round past 65504
    if (a < 0x38800000u) {
        // Below the smallest normal half (2^-14): a subnormal, value × 2^24 rounded.
        const std::uint32_t exponent = a >> 23;
        if (exponent < 102) return static_cast<std::uint16_t>(sign);  // under 2^-25: rounds to zero
        const std::uint32_t mantissa = (a & 0x7fffffu) | 0x800000u;
        const std::uint32_t shift = 126 - exponent;  // 14 … 24
        std::uint32_t h = mantissa >> shift;
        const std::uint32_t rest = mantissa & ((1u << shift) - 1u);
        const std::uint32_t tie = 1u << (shift - 1);
        if (rest > tie || (rest == tie && (h & 1u))) ++h;
        return static_cast<std::uint16_t>(sign | h);
    }
    // A normal half: the exponent rebiased from 127 to 15, the mantissa cut to 10 bits and rounded (a
    // carry out of the mantissa correctly bumps the exponent).
    std::uint32_t h = (a - 0x38000000u) >> 13;
    const std::uint32_t rest = a & 0x1fffu;
    if (rest > 0x1000u || (rest == 0x1000u && (h & 1u))) ++h;
    return static_cast<std::uint16_t>(sign | h);
}

inline float FromHalf(std::uint16_t half) {
    const std::uint32_t sign = static_cast<std::uint32_t>(half & 0x8000u) << 16;
    const std::uint32_t exponent = (half >> 10) & 0x1fu;
    std::uint32_t mantissa = half & 0x3ffu;
    std::uint32_t f;
    if (exponent == 0x1fu) {
        f = sign | 0x7f800000u | (mantissa << 13);
    } else if (exponent != 0) {
        f = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        f = sign;
    } else {
        // Subnormal: normalise the mantissa.
        std::uint32_t e = 113;
        while (!(mantissa & 0x400u)) {
            mantissa <<= 1;
            --e;
        }
        f = sign | (e << 23) | ((mantissa & 0x3ffu) << 13);
    }
    float value;
    std::memcpy(&value, &f, sizeof value);
    return value;
}

}  // namespace shark
