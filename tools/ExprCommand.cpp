/*
 * Evaluates one mission expression against variable values given on the command line. Each
 * assignment is read first, then the values are stored in the parser's context, and only then is
 * the text parsed, so that it sees them. The exit code separates a bad assignment (2) from a text
 * that the parser rejects (1).
 */
#include "ExprCommand.h"

#include <optional>
#include <string_view>

#include "missions/expr/ExpressionText.h"
#include "missions/expr/ParseException.h"
#include "missions/expr/Parser.h"

namespace shark {

namespace {
// Bool doubles as the type tag: when it is empty, the value is Number.
struct Assignment {
    std::string Name;
    std::optional<bool> Bool;
    double Number = 0.0;
};

// Splits at the first '=' and trims both sides, so " fish = 40 " gives fish and 40. An empty
// result means a malformed assignment.
std::optional<Assignment> ReadAssignment(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    Assignment assignment;
    assignment.Name = ExpressionText::Trim(std::string_view(text).substr(0, equals));
    // A name the language would not read as a variable could never be used by a text.
    if (!Parser::ValidIdentifier(assignment.Name)) return std::nullopt;
    std::string_view value = ExpressionText::TrimView(std::string_view(text).substr(equals + 1));
    if (value == "true" || value == "false") {
        assignment.Bool = value == "true";
        return assignment;
    }
    // Counters can go negative in a test set-up even though a text cannot write a negative literal.
    bool negative = false;
    // The sign is taken off here and put back below: "-3" is read as 3 and stored as -3.
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    double number = 0.0;
    if (!ExpressionText::TryReadNumber(value, number)) return std::nullopt;
    assignment.Number = negative ? -number : number;
    return assignment;
}
}  // namespace

int RunExprCommand(bool number, const std::string& text, const std::vector<std::string>& assignments,
                   std::ostream& out, std::ostream& err) {
    std::vector<Assignment> values;
    for (const std::string& assignment : assignments) {
        std::optional<Assignment> parsed = ReadAssignment(assignment);
        if (!parsed) {
            err << "expr: malformed assignment '" << assignment
                << "' (expected name=value, value true, false or a number)\n";
            return 2;
        }
        values.push_back(std::move(*parsed));
    }

    Parser parser;
    for (const Assignment& value : values) {
        // Tests whether a bool is present, not whether it is true; "a=false" must take this branch
        // too, or it would be stored as the number 0.
        if (value.Bool) {
            parser.ExpressionContext()->Item(value.Name)->Set(*value.Bool);
        } else {
            parser.ExpressionContext()->Item(value.Name)->Set(value.Number);
        }
    }
    try {
        if (number) {
            out << ExpressionText::FormatNumber(parser.ParseNumber(text).GetNumber()) << "\n";
        } else {
            out << (parser.Parse(text).GetResult() ? "true" : "false") << "\n";
        }
    } catch (const ParseException& e) {
        // Only the parser's own exception is turned into exit code 1; other exceptions pass to the
        // caller.
        err << e.Message() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace shark
