/*
 * Does the low-level text work by scanning the caller's characters and copying only where a
 * std::string is returned. Number reading relies on std::from_chars and turns to OutOfRangeValue
 * only for a well-formed literal that a double cannot hold.
 */
#include "missions/expr/ExpressionText.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace shark {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars reports overflow and underflow without a value; the sign of the decimal exponent tells
// which one it was.
double OutOfRangeValue(std::string_view text) {
    // Places the decimal point: 12.5 gives 2 and 0.05 gives -1. Added to the exponent this decides
    // the result: '1e400' makes 401 and infinity, '0.05e-400' makes -401 and 0.
    long long magnitude = 0;
    bool seenNonZero = false;
    bool inFraction = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            inFraction = true;
        } else if (IsDigit(c)) {
            if (!inFraction) {
                if (seenNonZero || c != '0') {
                    seenNonZero = true;
                    ++magnitude;
                }
            } else if (!seenNonZero) {
                if (c != '0') {
                    seenNonZero = true;
                } else {
                    --magnitude;
                }
            }
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Digits stop counting from a billion on, so a long exponent cannot overflow the
            // integer.
            if (exponent < 1'000'000'000LL) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}
}  // namespace

bool ExpressionText::IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result points into the caller's characters, which must outlive it.
std::string_view ExpressionText::TrimView(std::string_view aText) {
    std::size_t begin = 0;
    std::size_t end = aText.size();
    while (begin < end && IsSpace(aText[begin])) ++begin;
    while (end > begin && IsSpace(aText[end - 1])) --end;
    return aText.substr(begin, end - begin);
}

std::string ExpressionText::Trim(std::string_view aText) {
    return std::string(TrimView(aText));
}

std::vector<std::string> ExpressionText::Split(std::string_view aText, std::string_view aSeparator) {
    std::vector<std::string> pieces;
    // An empty separator would match without moving start forward, and the loop below would not
    // end.
    if (aSeparator.empty()) {
        pieces.emplace_back(aText);
        return pieces;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t at = aText.find(aSeparator, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(aText.substr(start, at - start));
        start = at + aSeparator.size();
    }
    // The rest counts as a piece even when empty: 'a||b||' becomes 'a', 'b' and ''.
    pieces.emplace_back(aText.substr(start));
    return pieces;
}

bool ExpressionText::TryReadNumber(std::string_view aText, double& aValue) {
    // from_chars itself would accept a leading '-' and words such as 'inf', so the first character
    // is checked beforehand.
    if (aText.empty() || !(IsDigit(aText.front()) || aText.front() == '.')) return false;
    const char* end = aText.data() + aText.size();
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(aText.data(), end, value, std::chars_format::general);
    // Tested before the range error, because that error also consumes the literal: '1e999x' must
    // be refused, not read as infinity.
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
        aValue = OutOfRangeValue(aText);
        return true;
    }
    if (ec != std::errc()) return false;
    aValue = value;
    return true;
}

std::string ExpressionText::FormatNumber(double aValue) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), aValue);
    if (ec != std::errc()) return "nan";
    return std::string(buffer, ptr);
}

}  // namespace shark
