#pragma once
// Reads mission texts such as "fish >= 20 and sharks > 0" into evaluator trees.
//
// There is no tokenizer or grammar: a text is searched for operator strings in a fixed order, split at
// the first kind found, and the pieces are parsed the same way. Bracketed parts are first cut out into
// tokens (see ParsingContext). Mission data already written depends on that order and on its quirks, so
// both are kept exactly:
//
//   logic level, loosest first: " or ", "||", " xor ", "^", " and ", "&&", "==", "!=", ">=", ">", "<=",
//     "<", a leading "not " or "!", "true" / "false", a bracket token, a command token, a variable name,
//     else the text read as a number (true when above 0).
//   number level: ",", "+", "-", "*", "/", "^" (right-associative power), a function call 'name(...)',
//     a bracket token, a command token, a literal, a variable name, else the text read as logic (1 / 0).
//
// So "^" is exclusive or unless it sits inside a number ('(2^3) > 9'), 'not a > b' compares "not a"
// with b, and 'a * -b' is an error ("-" splits before "*", leaving an empty factor).
//
// Every parse step hands a budget one smaller to the steps it calls; only the last-resort rules check
// it, which ends the back-and-forth between the levels for a term neither can read ('5x'). Because
// other rules never check it, two guards of our own keep arbitrary text safe: nesting deeper than
// MaxNestingDepth parse steps, or more work than a fixed multiple of the text's length (a text may
// name bracket tokens itself and make one entry be parsed over and over), raise the same
// "Unexpected end / expression" as a spent budget. Mission texts never come near either limit.

#include <cstddef>
#include <memory>
#include <string>

#include "missions/expr/ExpressionContext.h"
#include "missions/expr/ILogicResult.h"
#include "missions/expr/INumberProvider.h"
#include "missions/expr/LogicExpression.h"
#include "missions/expr/NumberExpression.h"
#include "missions/expr/ParseException.h"
#include "missions/expr/ParsingContext.h"

namespace shark {

class Parser {
public:
    static constexpr int RecursionBudget = 20;
    static constexpr int MaxNestingDepth = 200;
    static constexpr std::size_t WorkPerCharacter = 1024;

    // Math functions and constants included.
    Parser();
    explicit Parser(std::shared_ptr<shark::ParsingContext> aParsingContext);

    // Parses at the logic level. With aContext, that context is used for this call (and the returned
    // expression reads it); the parser's own context is put back afterwards, also after an error.
    // Throws ParseException for malformed text.
    LogicExpression Parse(const std::string& aExpressionString,
                          std::shared_ptr<shark::ExpressionContext> aContext = nullptr);
    // The same at the number level.
    NumberExpression ParseNumber(const std::string& aExpressionString,
                                 std::shared_ptr<shark::ExpressionContext> aContext = nullptr);

    // Non-empty after trimming, no space, and starting with a letter or '_'. Later characters are not
    // examined, so 'fish!' names a variable too.
    static bool ValidIdentifier(const std::string& aExpression);

    const std::shared_ptr<shark::ParsingContext>& ParsingContext() const { return _parsingContext; }
    void SetParsingContext(std::shared_ptr<shark::ParsingContext> aParsingContext);
    const std::shared_ptr<shark::ExpressionContext>& ExpressionContext() const { return _context; }
    void SetExpressionContext(std::shared_ptr<shark::ExpressionContext> aContext);

private:
    class StepGuard;
    class OuterParse;

    LogicResultPtr ParseLogicResult(const std::string& aExpression, int aMaxRecursion);
    NumberProviderPtr ParseNumber(const std::string& aExpression, int aMaxRecursion);

    template <typename Combination>
    LogicResultPtr CombineBy(const std::string& aText, const char* aOperator, int aRecursion);
    template <typename Comparison>
    LogicResultPtr CompareBy(const std::string& aText, const char* aOperator, int aRecursion);

    std::shared_ptr<shark::ParsingContext> _parsingContext;
    std::shared_ptr<shark::ExpressionContext> _context;
    int _openParses = 0;
    int _depth = 0;
    std::size_t _workLeft = 0;
};

}  // namespace shark
