#pragma once
// How numbers look to the player: decimal separator and digit grouping of the user's locale. The locale
// is read once (it does not change while the game runs); when the environment names a locale the system
// does not have, the "C" locale's conventions are used instead of failing.

#include <locale>
#include <string>

namespace shark {

struct NumberFormat {
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";
    // Group sizes from the right, as std::numpunct gives them: the last size repeats; empty means none.
    std::string Grouping;

    static NumberFormat FromLocale(const std::locale& locale);
    static NumberFormat Classic() { return FromLocale(std::locale::classic()); }
    // The user's locale from the environment, or Classic() when it cannot be had.
    static NumberFormat User();

    // The format the game shows numbers in: User(), resolved on first use, unless Use() set another.
    static const NumberFormat& Current();
    static void Use(const NumberFormat& format);

    // Digits of a whole number with group separators inserted, e.g. "-1,234,567".
    std::string Group(long long value) const;

    static void Reset();
};

}  // namespace shark
