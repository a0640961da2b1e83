/*
 * Turns text into a tree of nodes by recursive descent. Each step preprocesses its text, looks for
 * the loosest-binding operator, splits there and parses the pieces, so operators tested later bind
 * tighter. ParseLogicResult and ParseNumber hand text to each other when their own forms do not
 * fit, with a conversion node between them. Brackets and commands are looked up in the parsing
 * context by their tokens, and names in the expression context, so both must stay in place until
 * the outermost parse ends.
 */
#include "missions/expr/Parser.h"

#include <optional>
#include <vector>

#include "missions/expr/CombineNodes.h"
#include "missions/expr/CompareNodes.h"
#include "missions/expr/ConversionNodes.h"
#include "missions/expr/CustomFunction.h"
#include "missions/expr/ExpressionText.h"
#include "missions/expr/LeafNodes.h"
#include "missions/expr/OperationNodes.h"
#include "missions/expr/ParameterList.h"

namespace shark {

namespace {
// One message serves three limits: nesting depth, total work and the recursion budget.
constexpr const char* UnexpectedEnd = "Unexpected end / expression";
// What one parse step costs beyond its text, so that many tiny steps are counted too.
constexpr std::size_t WorkPerStep = 16;

using Text = ExpressionText;
}  // namespace

// Counts one parse step against the nesting and work limits for as long as it runs.
class Parser::StepGuard {
public:
    StepGuard(Parser& parser, std::size_t textSize) : _parser(parser) {
        const std::size_t cost = textSize + WorkPerStep;
        // Checked before anything changes: a constructor that throws gets no destructor call, so a
        // depth raised earlier would stay one too high.
        if (_parser._depth >= MaxNestingDepth || cost > _parser._workLeft)
            throw ParseException(UnexpectedEnd);
        _parser._workLeft -= cost;
        ++_parser._depth;
    }
    // Only the depth is given back; the work stays spent, so it limits the whole parse and not
    // just one branch.
    ~StepGuard() { --_parser._depth; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    Parser& _parser;
};

// One public Parse / ParseNumber call. Only the outermost one (a command plug-in may parse again from
// inside) empties the stores and starts the limits afresh, and the caller's context comes back
// whatever happens.
class Parser::OuterParse {
public:
    OuterParse(Parser& parser, const std::string& text, std::shared_ptr<shark::ExpressionContext> context)
        : _parser(parser), _parsing(parser._parsingContext), _savedContext(parser._context) {
        // A null context means that the parser's current one is used.
        if (context) _parser._context = std::move(context);
        if (_parser._openParses == 0) {
            _parser._depth = 0;
            // The allowance grows with the text: 10 characters give WorkPerCharacter * 26. A
            // nested parse gets no new allowance and draws on what is left.
            _parser._workLeft = WorkPerCharacter * (text.size() + WorkPerStep);
        }
        // Counted on the parsing context itself because several parsers can share one; clearing it
        // during another's parse would drop the entries that parse still refers to.
        if (_parsing->_openParses == 0) {
            _parsing->_bracketHeap.clear();
            _parsing->_commands.clear();
        }
        ++_parser._openParses;
        ++_parsing->_openParses;
    }
    ~OuterParse() {
        --_parser._openParses;
        --_parsing->_openParses;
        // This also undoes a SetExpressionContext call made during the parse.
        _parser._context = _savedContext;
    }
    OuterParse(const OuterParse&) = delete;
    OuterParse& operator=(const OuterParse&) = delete;

private:
    Parser& _parser;
    std::shared_ptr<shark::ParsingContext> _parsing;
    std::shared_ptr<shark::ExpressionContext> _savedContext;
};

Parser::Parser() : Parser(std::make_shared<shark::ParsingContext>(true)) {}

Parser::Parser(std::shared_ptr<shark::ParsingContext> aParsingContext)
    : _parsingContext(aParsingContext ? std::move(aParsingContext)
                                      : std::make_shared<shark::ParsingContext>(true)),
      _context(std::make_shared<shark::ExpressionContext>(true)) {}

// A null context, or a call while this parser is busy, leaves the current one in place without a
// report.
void Parser::SetParsingContext(std::shared_ptr<shark::ParsingContext> aParsingContext) {
    // Swapping contexts in the middle of a parse would strand its tokens.
    if (aParsingContext && _openParses == 0) _parsingContext = std::move(aParsingContext);
}

void Parser::SetExpressionContext(std::shared_ptr<shark::ExpressionContext> aContext) {
    if (aContext) _context = std::move(aContext);
}

LogicExpression Parser::Parse(const std::string& aExpressionString,
                              std::shared_ptr<shark::ExpressionContext> aContext) {
    OuterParse outer(*this, aExpressionString, std::move(aContext));
    LogicResultPtr tree = ParseLogicResult(aExpressionString, RecursionBudget);
    // Built while outer is still alive, so the expression keeps the context its names were
    // resolved in, not the one restored afterwards.
    return LogicExpression(std::move(tree), _context);
}

NumberExpression Parser::ParseNumber(const std::string& aExpressionString,
                                     std::shared_ptr<shark::ExpressionContext> aContext) {
    OuterParse outer(*this, aExpressionString, std::move(aContext));
    NumberProviderPtr tree = ParseNumber(aExpressionString, RecursionBudget);
    return NumberExpression(std::move(tree), _context);
}

// Looks only at the first character and for spaces inside: 'fish.big' passes, '2fish' and 'big
// fish' do not.
bool Parser::ValidIdentifier(const std::string& aExpression) {
    const std::string_view text = Text::TrimView(aExpression);
    if (text.empty() || text.find(' ') != std::string_view::npos) return false;
    // ASCII only: std::tolower follows the C locale, and in a Turkish one 'I' does not become 'i'.
    const char first = text.front();
    return first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

// Splits at every occurrence at once, so 'a || b || c' becomes one node with three inputs. Blank
// pieces are dropped and a single remaining one is returned without a wrapper.
template <typename Combination>
LogicResultPtr Parser::CombineBy(const std::string& aText, const char* aOperator, int aRecursion) {
    std::vector<LogicResultPtr> inputs;
    for (const std::string& piece : Text::Split(aText, aOperator)) {
        const std::string trimmed = Text::Trim(piece);
        if (trimmed.empty()) continue;
        inputs.push_back(ParseLogicResult(trimmed, aRecursion));
    }
    if (inputs.size() == 1) return inputs.front();
    return std::make_shared<Combination>(std::move(inputs));
}

// Comparisons do not chain: 'a < b < c' gives three pieces and throws, as does '< 3' with only
// one.
template <typename Comparison>
LogicResultPtr Parser::CompareBy(const std::string& aText, const char* aOperator, int aRecursion) {
    std::vector<std::string> pieces;
    for (std::string& piece : Text::Split(aText, aOperator)) {
        if (!piece.empty()) pieces.push_back(std::move(piece));
    }
    if (pieces.size() != 2)
        throw ParseException(std::string(aOperator) + " operator needs an expression on either side");
    // Separate statements fix the order, so an error on the left side is reported before one on
    // the right.
    NumberProviderPtr op1 = ParseNumber(Text::Trim(pieces[0]), aRecursion);
    NumberProviderPtr op2 = ParseNumber(Text::Trim(pieces[1]), aRecursion);
    return std::make_shared<Comparison>(std::move(op1), std::move(op2));
}

LogicResultPtr Parser::ParseLogicResult(const std::string& aExpression, int aMaxRecursion) {
    // Taken before any other work, so that preprocessing is covered by the limits too.
    StepGuard step(*this, aExpression.size());
    std::string text = aExpression;
    _parsingContext->Preprocess(*this, text);
    text = Text::Trim(text);
    // Each step down uses up one, but only the final hand-over to the other reader tests it; d may
    // drop below 1 while operators and brackets are still being split.
    const int d = aMaxRecursion - 1;

    // 'a or b and c' is split at ' or ' first and so means a or (b and c).
    if (Text::Contains(text, " or ")) return CombineBy<CombineOr>(text, " or ", d);
    if (Text::Contains(text, "||")) return CombineBy<CombineOr>(text, "||", d);
    if (Text::Contains(text, " xor ")) return CombineBy<CombineXor>(text, " xor ", d);
    // In logic text '^' is xor and binds looser than a comparison: 'x^2 > 4' reads as x xor (2 >
    // 4). It is a power only in ParseNumber.
    if (Text::Contains(text, "^")) return CombineBy<CombineXor>(text, "^", d);
    if (Text::Contains(text, " and ")) return CombineBy<CombineAnd>(text, " and ", d);
    if (Text::Contains(text, "&&")) return CombineBy<CombineAnd>(text, "&&", d);
    if (Text::Contains(text, "==")) return CompareBy<CompareEqual>(text, "==", d);
    if (Text::Contains(text, "!=")) return CompareBy<CompareNotEqual>(text, "!=", d);
    // Must come before the test for '>', which would also match and leave '= b' as the right side
    // of 'a >= b'. The same holds for '<=' and '<'.
    if (Text::Contains(text, ">=")) return CompareBy<CompareGreaterOrEqual>(text, ">=", d);
    if (Text::Contains(text, ">")) return CompareBy<CompareGreater>(text, ">", d);
    if (Text::Contains(text, "<=")) return CompareBy<CompareLowerOrEqual>(text, "<=", d);
    if (Text::Contains(text, "<")) return CompareBy<CompareLower>(text, "<", d);
    // Tested after all the splits, so a negation covers only its own piece: 'not a and b' is (not
    // a) and b, and 'not a == 1' compares the negated a with 1.
    if (Text::StartsWith(text, "not "))
        return std::make_shared<CombineNot>(ParseLogicResult(text.substr(4), d));
    if (Text::StartsWith(text, "!")) return std::make_shared<CombineNot>(ParseLogicResult(text.substr(1), d));
    // These words must be caught before ValidIdentifier, which would accept them as variable
    // names.
    if (text == "true") return std::make_shared<ConstantBool>(true);
    if (text == "false") return std::make_shared<ConstantBool>(false);

    if (const std::optional<std::string> bracket = _parsingContext->GetBracket(text);
        bracket && !bracket->empty()) {
        return ParseLogicResult(*bracket, d);
    }
    if (std::shared_ptr<ValueProvider> command = _parsingContext->GetCommand(text)) return command;
    // A name not seen before is no error: it becomes a new variable that reads as false until it
    // is set.
    if (ValidIdentifier(text)) return _context->GetVariable(text);

    // Text that neither reader understands goes back and forth between them, and this ends it.
    // From a budget of 3, d is 2 here, 1 in ParseNumber and 0 on the return, which throws.
    if (d < 1) throw ParseException(UnexpectedEnd);
    return std::make_shared<NumberToBool>(ParseNumber(text, d));
}

// Tries the comma first, then +, -, *, / and ^, and only then calls, brackets, commands, literals
// and names.
NumberProviderPtr Parser::ParseNumber(const std::string& aExpression, int aMaxRecursion) {
    StepGuard step(*this, aExpression.size());
    std::string text = aExpression;
    _parsingContext->Preprocess(*this, text);
    text = Text::Trim(text);
    const int d = aMaxRecursion - 1;

    if (Text::Contains(text, ",")) {
        auto list = std::make_shared<ParameterList>();
        for (const std::string& piece : Text::Split(text, ",")) {
            const std::string trimmed = Text::Trim(piece);
            if (!trimmed.empty()) list->Add(ParseNumber(trimmed, d));
        }
        // A lone argument is returned bare, so '3,' is the same as 3.
        if (list->Count() == 1) return list->Inputs().front();
        return list;
    }
    // '+' has to be split before '-': 10 - 2 + 3 becomes (10 - 2) + 3 = 11, while splitting at '-'
    // first would give 10 - (2 + 3) = 5.
    if (Text::Contains(text, "+")) {
        std::vector<NumberProviderPtr> inputs;
        for (const std::string& piece : Text::Split(text, "+")) {
            const std::string trimmed = Text::Trim(piece);
            if (!trimmed.empty()) inputs.push_back(ParseNumber(trimmed, d));
        }
        if (inputs.size() == 1) return inputs.front();
        return std::make_shared<OperationAdd>(inputs);
    }
    if (Text::Contains(text, "-")) {
        std::vector<NumberProviderPtr> inputs;
        const std::vector<std::string> pieces = Text::Split(text, "-");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string trimmed = Text::Trim(pieces[i]);
            if (trimmed.empty()) continue;
            NumberProviderPtr node = ParseNumber(trimmed, d);
            // The position in the text decides, not the number of inputs so far: '-5 - 2' splits
            // into '', '5' and '2', so both numbers are negated and the sum is -7.
            inputs.push_back(i == 0 ? std::move(node) : std::make_shared<OperationNegate>(std::move(node)));
        }
        if (inputs.size() == 1) return inputs.front();
        return std::make_shared<OperationAdd>(inputs);
    }
    if (Text::Contains(text, "*")) {
        std::vector<NumberProviderPtr> inputs;
        // Unlike in sums, a blank factor is parsed rather than skipped, so '2 *' does not quietly
        // read as 2.
        for (const std::string& piece : Text::Split(text, "*")) inputs.push_back(ParseNumber(piece, d));
        if (inputs.size() == 1) return inputs.front();
        return std::make_shared<OperationProduct>(inputs);
    }
    // Reached only without a '*', which keeps 12 / 2 * 3 at (12 / 2) * 3 = 18.
    if (Text::Contains(text, "/")) {
        std::vector<NumberProviderPtr> inputs;
        const std::vector<std::string> pieces = Text::Split(text, "/");
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string trimmed = Text::Trim(pieces[i]);
            if (trimmed.empty()) continue;
            NumberProviderPtr node = ParseNumber(trimmed, d);
            // Every piece after the first becomes a reciprocal: 12 / 3 / 2 is 12 * 1/3 * 1/2 = 2.
            inputs.push_back(i == 0 ? std::move(node)
                                    : std::make_shared<OperationReciprocal>(std::move(node)));
        }
        return std::make_shared<OperationProduct>(inputs);
    }
    // Splitting at the first caret groups to the right: 2^3^2 is 2^9 = 512, not 8^2 = 64. As '-'
    // was split earlier, -2^2 is -4.
    if (const std::size_t caret = text.find('^'); caret != std::string::npos) {
        NumberProviderPtr value = ParseNumber(text.substr(0, caret), d);
        NumberProviderPtr power = ParseNumber(text.substr(caret + 1), d);
        return std::make_shared<OperationPower>(std::move(value), std::move(power));
    }
    // Something must stand before the token for this to be a call; a token at position 0 is a
    // plain bracket and is handled below.
    if (const std::size_t call = text.find("$B"); call != std::string::npos && call >= 1) {
        const ExpressionFunction* func =
            _parsingContext->FindFunction(Text::TrimView(std::string_view(text).substr(0, call)));
        // A token the text wrote itself may point past the store; then it is no call at all.
        if (func) {
            if (const std::optional<std::string> bracket =
                    _parsingContext->GetBracket(std::string_view(text).substr(call))) {
                // Copied before the arguments are parsed, since command plug-ins can run meanwhile
                // and func might not stay valid if one changes the registered functions.
                ExpressionFunction function = *func;
                NumberProviderPtr arguments = ParseNumber(*bracket, d);
                // 'max(3, 7)' already parses to a list through its comma, while 'sin(x)' gives a
                // single node that is wrapped as a list of one.
                auto params = std::dynamic_pointer_cast<ParameterList>(arguments);
                if (!params) params = std::make_shared<ParameterList>(std::move(arguments));
                return std::make_shared<CustomFunction>(std::move(function), std::move(params));
            }
        }
    }
    if (const std::optional<std::string> bracket = _parsingContext->GetBracket(text);
        bracket && !bracket->empty()) {
        return ParseNumber(*bracket, d);
    }
    if (std::shared_ptr<ValueProvider> command = _parsingContext->GetCommand(text)) return command;
    // No sign can arrive here, because '+' and '-' were split above; an unsigned reader is enough.
    if (double value = 0.0; Text::TryReadNumber(text, value)) return std::make_shared<ConstantNumber>(value);
    if (ValidIdentifier(text)) return _context->GetVariable(text);

    if (d < 1) throw ParseException(UnexpectedEnd);
    // Lets a condition act as a number: '(a > b) * 5' is 5 when it holds and 0 otherwise.
    return std::make_shared<BoolToNumber>(ParseLogicResult(text, d));
}

}  // namespace shark
