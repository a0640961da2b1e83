/*
 * Swaps the braced and bracketed parts of an expression for short tokens, and later turns a token
 * back into its stored value or text. Preprocess fills the two stores; GetBracket and GetCommand
 * read the position out of a token through ParseToken and look the entry up. A token therefore
 * means something only until the stores it was made from are emptied. The function table is
 * separate: it is filled with the built-in maths on request and searched by exact name.
 */
#include "missions/expr/ParsingContext.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "missions/expr/ExpressionText.h"
#include "missions/expr/ParseException.h"
#include "platform/Random.h"

namespace shark {

namespace {
constexpr const char* BracketNotClosed = "Bracket not closed!";

// Index 12 with kind 'B' gives "$B12;". The buffer is longer than the 20 digits of the largest
// 64-bit index, so the conversion cannot run out of room and its error code is dropped.
std::string Token(char kind, std::size_t index) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), index);
    (void)ec;
    std::string token = "$";
    token += kind;
    token.append(digits, end);
    token += ';';
    return token;
}

// Uniform in [0, 1) with full double resolution, from the engine's shared source so seeded headless
// runs replay the same draws.
double NextUnit() {
    Rng& rng = Random::Source();
    // Two statements fix the order of the draws, which a seeded replay relies on. Together they
    // form a 53-bit integer, and dividing by 2 to the power of 53 keeps even the largest one below
    // 1.
    const std::uint64_t high = rng.NextUInt() >> 5u;
    const std::uint64_t low = rng.NextUInt() >> 6u;
    return static_cast<double>((high << 26u) | low) / 9007199254740992.0;
}

// NaN wins, as a designer expects from "the smaller of the two".
double Min(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return b < a ? b : a;
}
double Max(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return b > a ? b : a;
}

// Halves go to the even neighbour; independent of the floating-point rounding mode.
double RoundHalfEven(double x) {
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    // An exact half: 2.5 has down = 2, which is even, and gives 2; 3.5 gives 4; -2.5 has down = -3
    // and gives -2. NaN also ends here and stays NaN.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}
}  // namespace

ParsingContext::ParsingContext(bool aAddMathMethods) {
    if (aAddMathMethods) AddMathFunctions();
}

std::shared_ptr<ValueProvider> ParsingContext::ParseCommand(Parser& aParser, const std::string& aCommand) {
    // Index loop: a plug-in may register further plug-ins while it parses.
    for (std::size_t i = 0; i < _commandParser.size(); ++i) {
        // Holds its own reference, because a plug-in registered during Parse can make the vector
        // move its elements.
        const std::shared_ptr<ICommandParser> plugin = _commandParser[i];
        if (!plugin) continue;
        std::shared_ptr<ValueProvider> result;
        if (plugin->Parse(aParser, aCommand, result)) {
            return result ? result : std::make_shared<ValueProvider>();
        }
    }
    return std::make_shared<ValueProvider>();
}

// Commands go first so that a plug-in sees the brackets in its text as written. With both stores
// empty, '({a} + 1)' becomes '($C0; + 1)' and then '$B0;', and '$C0; + 1' is kept as the bracket's
// entry.
void ParsingContext::Preprocess(Parser& aParser, std::string& aExpression) {
    aExpression = ExpressionText::Trim(aExpression);
    SubstitudeCommand(aParser, aExpression);
    SubstitudeBracket(aExpression);
}

// Both substitutions scan once from left to right: a token holds no bracket, so the next opening
// bracket is always to the right of the last replaced part. Rescanning from the start each time would
// make a text of many brackets quadratic.
void ParsingContext::SubstitudeCommand(Parser& aParser, std::string& aExpression) {
    if (aExpression.find('{') == std::string::npos) return;
    const std::string text = aExpression;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find('{', pos);
        if (open == std::string::npos) break;
        const std::ptrdiff_t close = FindClosingBracket(text, static_cast<std::ptrdiff_t>(open), '{', '}');
        if (close < 0 || static_cast<std::size_t>(close) == open + 1) throw ParseException(BracketNotClosed);
        out.append(text, pos, open - pos);
        const std::string command = ExpressionText::Trim(
            std::string_view(text).substr(open + 1, static_cast<std::size_t>(close) - open - 1));
        std::shared_ptr<ValueProvider> provider = ParseCommand(aParser, command);
        if (!provider) provider = std::make_shared<ValueProvider>();
        // Read after ParseCommand: the plug-in is handed the parser and may parse on this context,
        // which can append commands. An index taken before the call could then belong to another
        // entry.
        const std::size_t index = _commands.size();
        _commands.push_back(std::move(provider));
        out += Token('C', index);
        pos = static_cast<std::size_t>(close) + 1;
    }
    out.append(text, pos, std::string::npos);
    aExpression = std::move(out);
}

// Cuts out the outermost pairs only: with an empty store, '2 * (3 + (4 - 1))' becomes '2 * $B0;',
// and the entry '3 + (4 - 1)' keeps its inner pair until it is preprocessed itself. A call such as
// 'max(1, 2)' becomes 'max$B0;'.
void ParsingContext::SubstitudeBracket(std::string& aExpression) {
    if (aExpression.find('(') == std::string::npos) return;
    std::string out;
    out.reserve(aExpression.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = aExpression.find('(', pos);
        if (open == std::string::npos) break;
        const std::ptrdiff_t close =
            FindClosingBracket(aExpression, static_cast<std::ptrdiff_t>(open), '(', ')');
        // '()' is refused too, so a function call needs something between its brackets.
        if (close < 0 || static_cast<std::size_t>(close) == open + 1) throw ParseException(BracketNotClosed);
        out.append(aExpression, pos, open - pos);
        const std::size_t index = _bracketHeap.size();
        _bracketHeap.push_back(aExpression.substr(open + 1, static_cast<std::size_t>(close) - open - 1));
        out += Token('B', index);
        pos = static_cast<std::size_t>(close) + 1;
    }
    out.append(aExpression, pos, std::string::npos);
    aExpression = std::move(out);
}

void ParsingContext::AddFunction(const std::string& aName, ExpressionFunction aFunc) {
    _functions[aName] = std::move(aFunc);
}

ExpressionFunction ParsingContext::GetFunction(const std::string& fName) const {
    const ExpressionFunction* func = FindFunction(fName);
    return func ? *func : ExpressionFunction();
}

// An entry holding an empty function counts as unknown. The pointer survives later insertions, as
// unordered_map does not move its elements, but registering the same name again changes what it
// points to.
const ExpressionFunction* ParsingContext::FindFunction(std::string_view fName) const {
    const auto it = _functions.find(std::string(fName));
    return it == _functions.end() || !it->second ? nullptr : &it->second;
}

void ParsingContext::AddCommandParser(std::shared_ptr<ICommandParser> aCommandParser) {
    if (aCommandParser) _commandParser.push_back(std::move(aCommandParser));
}

// aStart must be the position of an aOpen character: the count starts there, and an ordinary
// character would leave it at 0 and be returned at once. For '(a(b)c)' from 0 the count goes 1, 2,
// 1, 0 and the result is 6.
std::ptrdiff_t ParsingContext::FindClosingBracket(std::string_view aText, std::ptrdiff_t aStart, char aOpen,
                                                  char aClose) {
    if (aStart < 0) return -1;
    long long depth = 0;
    for (std::size_t i = static_cast<std::size_t>(aStart); i < aText.size(); ++i) {
        if (aText[i] == aOpen) {
            ++depth;
        } else if (aText[i] == aClose) {
            --depth;
        }
        if (depth == 0) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool ParsingContext::ParseToken(std::string_view aTerm, char& aKind, std::size_t& aIndex) const {
    const std::size_t dollar = aTerm.find('$');
    const std::size_t semicolon = aTerm.find(';');
    // The shortest token, '$B0;', has its ';' at position 3. The '$' may stand further in, which
    // is how a token is found behind a function name in 'max$B0;'.
    if (dollar == std::string_view::npos || semicolon == std::string_view::npos || semicolon < 3)
        return false;
    if (dollar + 1 >= aTerm.size()) return false;
    aKind = aTerm[dollar + 1];
    // A ';' before the number would give a negative length; that term has no number between, so it
    // is as malformed as '$Bx;'.
    const std::size_t first = dollar + 2;
    if (semicolon <= first) throw ParseException("Can't parse bracket substitution token");
    const std::string_view digits = aTerm.substr(first, semicolon - first);
    std::size_t index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') throw ParseException("Can't parse bracket substitution token");
        const auto digit = static_cast<std::size_t>(c - '0');
        // Stops at the largest value instead of wrapping round, since a wrapped number could name
        // an existing entry. The test is rearranged so that it cannot overflow itself.
        if (index > (std::numeric_limits<std::size_t>::max() - digit) / 10) {
            index = std::numeric_limits<std::size_t>::max();
        } else if (index != std::numeric_limits<std::size_t>::max()) {
            index = index * 10 + digit;
        }
    }
    aIndex = index;
    return true;
}

std::optional<std::string> ParsingContext::GetBracket(std::string_view aTerm) const {
    char kind = 0;
    std::size_t index = 0;
    // A mission text can spell out a token itself, so the index is checked against the store, and
    // a token of the other kind gives nothing.
    if (!ParseToken(aTerm, kind, index) || kind != 'B' || index >= _bracketHeap.size()) return std::nullopt;
    // A copy: parsing the entry appends to the store and may move its strings.
    return _bracketHeap[index];
}

std::shared_ptr<ValueProvider> ParsingContext::GetCommand(std::string_view aTerm) const {
    char kind = 0;
    std::size_t index = 0;
    if (!ParseToken(aTerm, kind, index) || kind != 'C' || index >= _commands.size()) return nullptr;
    return _commands[index];
}

// Where two parameters are needed in one call, the first is read in a statement of its own,
// because C++ does not fix the order in which arguments are evaluated.
void ParsingContext::AddMathFunctions() {
    AddFunction("sin", [](const ParameterList& p) { return std::sin(p[0]); });
    AddFunction("cos", [](const ParameterList& p) { return std::cos(p[0]); });
    AddFunction("tan", [](const ParameterList& p) { return std::tan(p[0]); });
    AddFunction("asin", [](const ParameterList& p) { return std::asin(p[0]); });
    AddFunction("acos", [](const ParameterList& p) { return std::acos(p[0]); });
    AddFunction("atan", [](const ParameterList& p) { return std::atan(p[0]); });
    AddFunction("atan2", [](const ParameterList& p) {
        const double y = p[0];
        return std::atan2(y, p[1]);
    });
    AddFunction("abs", [](const ParameterList& p) { return std::fabs(p[0]); });
    AddFunction("floor", [](const ParameterList& p) { return std::floor(p[0]); });
    AddFunction("ceil", [](const ParameterList& p) { return std::ceil(p[0]); });
    AddFunction("round", [](const ParameterList& p) { return RoundHalfEven(p[0]); });
    AddFunction("min", [](const ParameterList& p) {
        const double a = p[0];
        return Min(a, p[1]);
    });
    AddFunction("max", [](const ParameterList& p) {
        const double a = p[0];
        return Max(a, p[1]);
    });
    AddFunction("exp", [](const ParameterList& p) { return std::exp(p[0]); });
    AddFunction("ln", [](const ParameterList& p) { return std::log(p[0]); });
    AddFunction("log10", [](const ParameterList& p) { return std::log10(p[0]); });
    AddFunction("sqrt", [](const ParameterList& p) { return std::sqrt(p[0]); });
    AddFunction("pow", [](const ParameterList& p) {
        const double base = p[0];
        return std::pow(base, p[1]);
    });
    AddFunction("lerp", [](const ParameterList& p) {
        const double a = p[0];
        const double b = p[1];
        // The third parameter is not limited to 0..1: lerp(10, 20, 1.5) gives 25.
        return a + (b - a) * p[2];
    });
    AddFunction("rand", [](const ParameterList& p) {
        const double r = NextUnit();
        if (p.Count() >= 2) {
            const double low = p[0];
            return low + r * (p[1] - low);
        }
        return r * p[0];
    });
    // The lower bound is tested first and wins when the bounds are crossed: clamp(5, 8, 3) gives
    // 8. NaN fails both comparisons and comes back unchanged.
    AddFunction("clamp", [](const ParameterList& p) {
        const double value = p[0];
        const double low = p[1];
        if (value < low) return low;
        const double high = p[2];
        return value > high ? high : value;
    });
    AddFunction("clamp01", [](const ParameterList& p) {
        const double value = p[0];
        return value < 0.0 ? 0.0 : Min(value, 1.0);
    });
}

}  // namespace shark
