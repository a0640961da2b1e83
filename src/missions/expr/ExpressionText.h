#pragma once
// Text helpers of the expression language. Number reading and writing never look at the process
// locale: mission data uses '.' as the decimal point on every phone.

#include <string>
#include <string_view>
#include <vector>

namespace shark {

class ExpressionText {
public:
    static bool IsSpace(char c);
    static std::string_view TrimView(std::string_view aText);
    static std::string Trim(std::string_view aText);
    static bool Contains(std::string_view aText, std::string_view aPart) {
        return aText.find(aPart) != std::string_view::npos;
    }
    static bool StartsWith(std::string_view aText, std::string_view aPart) {
        return aText.starts_with(aPart);
    }

    // Every piece between occurrences of the separator, empty ones included.
    static std::vector<std::string> Split(std::string_view aText, std::string_view aSeparator);

    // The whole text as an unsigned decimal number ('12', '0.5', '.5', '1e3'); no sign, no white
    // space, no 'inf' or 'nan' (those are variable names). Overflow gives +infinity, underflow 0.
    static bool TryReadNumber(std::string_view aText, double& aValue);

    // Shortest text that reads back as the same double.
    static std::string FormatNumber(double aValue);
};

}  // namespace shark
