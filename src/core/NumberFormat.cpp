#include "core/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Statics.h"

namespace shark {

namespace {
std::optional<NumberFormat>& Slot() {
    static std::optional<NumberFormat> current;
    return current;
}

Statics::Registrar reg("NumberFormat", &NumberFormat::Reset);

// The wide facet, because separators such as the narrow no-break space are more than one byte in UTF-8
// and the narrow facet cannot hold them.
std::string Utf8(wchar_t wc) {
    const auto c = static_cast<std::uint32_t>(wc);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
}  // namespace

NumberFormat NumberFormat::FromLocale(const std::locale& locale) {
    NumberFormat f;
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
    f.DecimalSeparator = Utf8(punct.decimal_point());
    f.GroupSeparator = Utf8(punct.thousands_sep());
    f.Grouping = punct.grouping();
    if (f.DecimalSeparator.empty()) f.DecimalSeparator = ".";
    if (f.GroupSeparator.empty()) f.Grouping.clear();
    return f;
}

NumberFormat NumberFormat::User() {
    // std::locale("") throws when LANG/LC_* name a locale that is not installed; that is the one place
    // where the standard library reports by exception, and it is not the player's problem.
    try {
        return FromLocale(std::locale(""));
    } catch (const std::runtime_error&) {
        Log::Warning("[settings] the user's locale is not available; numbers use the \"C\" locale");
        return Classic();
    }
}

const NumberFormat& NumberFormat::Current() {
    auto& slot = Slot();
    if (!slot) slot = User();
    return *slot;
}

void NumberFormat::Use(const NumberFormat& format) {
    Slot() = format;
}

std::string NumberFormat::Group(long long value) const {
    const bool negative = value < 0;
    // Through unsigned so that LLONG_MIN has a magnitude.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);

    std::size_t remaining = digits.size();
    std::size_t groupIndex = 0;
    std::string tail;
    while (remaining > 0) {
        int size = INT_MAX;
        if (!Grouping.empty()) {
            const char g = Grouping[std::min(groupIndex, Grouping.size() - 1)];
            size = (g <= 0 || g == CHAR_MAX) ? INT_MAX : g;
        }
        const std::size_t take = std::min<std::size_t>(remaining, static_cast<std::size_t>(size));
        std::string part = digits.substr(remaining - take, take);
        tail = tail.empty() ? part : part + GroupSeparator + tail;
        remaining -= take;
        ++groupIndex;
    }
    return (negative ? "-" : "") + tail;
}

void NumberFormat::Reset() {
    Slot().reset();
}

}  // namespace shark
