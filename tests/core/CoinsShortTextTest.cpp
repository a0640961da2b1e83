/*
 * Checks how a coin count is shortened to a k or M text and how the separators in it follow a
 * locale. A facet is wrapped in a std::locale, turned into a NumberFormat by FromLocale, and
 * passed to GameOptions::CoinsShortText beside the number; the one-argument overload takes the
 * format set by NumberFormat::Use instead. The last two tests touch the machine: one looks for an
 * installed locale, the other changes LC_ALL and puts it back.
 */
#include <gtest/gtest.h>

#include <locale>

#include "core/GameOptions.h"
#include "core/NumberFormat.h"

using namespace shark;

namespace {
// A German-style locale built in place, so the separators are tested whether or not the machine has
// such a locale installed.
class CommaDecimal : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // Group sizes are character values, not digits: "\3" means three, and the last size repeats
    // towards the left.
    std::string do_grouping() const override { return "\3"; }
};

// Narrow no-break space grouping, as French formats numbers; more than one byte in UTF-8.
class SpaceGroups : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'\u202F'; }
    std::string do_grouping() const override { return "\3"; }
};

// Indian grouping: the first group has three digits, then two.
class IndianGroups : public std::numpunct<wchar_t> {
protected:
    // The separators stay those of std::numpunct, '.' and ','. The size 2 repeats, so 123456789
    // splits as 12,34,56,789.
    std::string do_grouping() const override { return "\3\2"; }
};

struct Case {
    int Num;
    const char* Text;
};

// The rows sit around the limits where the pattern changes: one decimal below 10k, two below 100k,
// one below 1M, then two again, and one from 100M. Halves go up, so 1250 gives 1.3k. The suffix is
// chosen before rounding, so 999999 becomes 1000k and not 1M.
const Case CLocaleCases[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1k"},
    {1234, "1.2k"},
    {1250, "1.3k"},
    {2000, "2k"},
    {9999, "10k"},
    {10000, "10k"},
    {12345, "12.35k"},
    {12305, "12.31k"},
    {99999, "100k"},
    {123456, "123.5k"},
    {100000, "100k"},
    {999999, "1000k"},
    {1000000, "1M"},
    {1234567, "1.23M"},
    {1005000, "1.01M"},
    {99999999, "100M"},
    {123456789, "123.5M"},
    {100000000, "100M"},
    {2147483647, "2147.5M"},
    {-5, "-5"},
};
}  // namespace

TEST(CoinsShortText, FivePatternsInTheCLocale) {
    const NumberFormat c = NumberFormat::Classic();
    for (const Case& k : CLocaleCases) {
        EXPECT_EQ(GameOptions::CoinsShortText(k.Num, c), k.Text) << k.Num;
    }
}

TEST(CoinsShortText, SeparatorsComeFromTheLocale) {
    // The locale takes ownership of the facet made with new, so nothing here deletes it.
    const NumberFormat de = NumberFormat::FromLocale(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(GameOptions::CoinsShortText(1234, de), "1,2k");
    EXPECT_EQ(GameOptions::CoinsShortText(1234567, de), "1,23M");
    EXPECT_EQ(GameOptions::CoinsShortText(999999, de), "1000k");  // "0.#" has no grouping
    // A negative amount gets no suffix; it is written in full, with grouping.
    EXPECT_EQ(GameOptions::CoinsShortText(-1234567, de), "-1.234.567");

    const NumberFormat fr = NumberFormat::FromLocale(std::locale(std::locale::classic(), new SpaceGroups));
    EXPECT_EQ(GameOptions::CoinsShortText(12345, fr), "12,35k");
    EXPECT_EQ(GameOptions::CoinsShortText(-1234567, fr), "-1\u202F234\u202F567");

    const NumberFormat in = NumberFormat::FromLocale(std::locale(std::locale::classic(), new IndianGroups));
    EXPECT_EQ(in.Group(-123456789), "-12,34,56,789");
    EXPECT_EQ(in.Group(999), "999");
}

TEST(CoinsShortText, TheGameUsesTheFormatItWasGiven) {
    NumberFormat::Use(NumberFormat::FromLocale(std::locale(std::locale::classic(), new CommaDecimal)));
    EXPECT_EQ(GameOptions::CoinsShortText(1234), "1,2k");
    GameOptions::SetCoins(12345);
    EXPECT_EQ(GameOptions::CoinsText(), "12,35k");
}

TEST(CoinsShortText, AnInstalledLocaleWithACommaDecimal) {
    std::locale installed;
    bool found = false;
    // std::locale throws std::runtime_error for a name the machine lacks, and the loop moves on to
    // the next. The checks below avoid group separators, which differ between these languages.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        try {
            installed = std::locale(name);
            found = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    if (!found) GTEST_SKIP() << "no comma-decimal locale installed";
    const NumberFormat f = NumberFormat::FromLocale(installed);
    EXPECT_EQ(GameOptions::CoinsShortText(1234567, f), "1,23M");
    EXPECT_EQ(GameOptions::CoinsShortText(999, f), "999");
}

TEST(CoinsShortText, UserLocaleFallsBackToTheCLocale) {
    // LC_ALL wins over every other variable; a locale that does not exist must not stop the game.
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv. Testing old for null later
    // tells an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const NumberFormat f = NumberFormat::User();
    if (old) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    EXPECT_EQ(f.DecimalSeparator, ".");
    EXPECT_EQ(GameOptions::CoinsShortText(1234567, f), "1.23M");
}
