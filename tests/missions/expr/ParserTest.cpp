/*
 * Checks the expression parser from text to value, mostly through one table of texts that are
 * parsed in a fresh Parser and then evaluated or expected to raise an exact message. Parsing
 * builds a tree whose leaves are the variable objects of an ExpressionContext, so setting a
 * variable later changes the result without another parse. A ParsingContext holds what parsing
 * itself needs: cut-out brackets and braced commands, functions and command plug-ins. The
 * remaining tests look at the sharing of variables, the shape of trees, the emptying of those
 * stores, and the calls made to plug-ins and functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "missions/expr/CombineNodes.h"
#include "missions/expr/OperationNodes.h"
#include "missions/expr/ParameterList.h"
#include "missions/expr/Parser.h"
#include "platform/Random.h"

using namespace shark;

namespace {

// Chooses the entry point: Logic goes through Parse and GetResult, Number through ParseNumber and
// GetNumber. The same text can differ between them, as ^ is exclusive or in one and power in the
// other.
enum class Level { Logic, Number };

// A type of its own, so that an expected failure is a separate alternative of the variant beside
// the bool and the double.
struct Raises {
    std::string Message;
};

// Values are numbers even in logic rows, where above zero counts as true: fish at 2 is true and at
// -2 is false.
struct Var {
    std::string Name;
    double Value;
};

struct Case {
    Level At;
    std::string Text;
    std::vector<Var> Vars;
    // The alternative held is part of the expectation: bool for a logic row that parses, double
    // for a number row that parses, Raises for a row of either level that must fail.
    std::variant<bool, double, Raises> Expected;
};

// GoogleTest uses this to name the row in its output; without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << (c.At == Level::Logic ? "logic '" : "number '") << c.Text << "'";
}

constexpr double Inf = std::numeric_limits<double>::infinity();
// These two strings must stay above Cases, because globals in one file are initialised in the
// order they are defined and the rows copy them.
const std::string UnexpectedEnd = "Unexpected end / expression";
const std::string BracketNotClosed = "Bracket not closed!";

Case L(std::string text, std::vector<Var> vars, std::variant<bool, double, Raises> expected) {
    return {Level::Logic, std::move(text), std::move(vars), std::move(expected)};
}
Case N(std::string text, std::vector<Var> vars, std::variant<bool, double, Raises> expected) {
    return {Level::Number, std::move(text), std::move(vars), std::move(expected)};
}

// Variables a row does not set read as 0, and many rows rely on it to tell two groupings apart.
// With only a set, "a or b and c" is a or (b and c), which is true, while (a or b) and c would be
// false. In "2^3 > 9" the logic level splits at ^ first: 2 xor (3 > 9) is true, yet (2^3) > 9
// compares 8 with 9 and is false. In "not a > b" with b at 2, not takes only a, so 1 > 2 is false.
const std::vector<Case> Cases = {
    // Mission goals as the catalogue writes them.
    L("fish >= 20 and sharks > 0", {{"fish", 25}, {"sharks", 1}}, true),
    L("fish >= 20 and sharks > 0", {{"fish", 25}, {"sharks", 0}}, false),
    L("fish >= 20 and sharks > 0", {}, false),
    L("fish >= 300", {{"fish", 300}}, true),
    L("fish", {{"fish", 2}}, true),
    L("fish", {{"fish", -2}}, false),
    L("Fish", {{"fish", 2}}, false),

    // Precedence: or, xor, and, comparisons, not.
    L("a or b and c", {{"a", 1}}, true),
    L("a and b or c", {{"c", 1}}, true),
    L("a and (b or c)", {{"c", 1}}, false),
    L("a || b && c", {{"a", 1}}, true),
    L("a xor b", {{"a", 1}, {"b", 1}}, false),
    L("a ^ b ^ c", {{"a", 1}, {"b", 1}, {"c", 1}}, true),
    L("a xor b and c", {{"a", 1}, {"b", 1}}, true),
    L("a > 1 and b < 2", {{"a", 2}, {"b", 1}}, true),
    L("a <= 1 or b >= 2", {{"a", 2}, {"b", 1}}, false),
    L("a != b", {{"a", 2}, {"b", 1}}, true),
    L("a == b", {{"a", 2}, {"b", 2}}, true),

    // not and ! apply to the whole remaining text only when it has no binary operator.
    L("not a", {}, true),
    L("not not a", {}, false),
    L("!a", {{"a", 3}}, false),
    L("! a", {}, true),
    L("not a > b", {{"b", 2}}, false),
    L("not (a > b)", {{"b", 2}}, true),
    L("!(a == 1)", {{"a", 1}}, false),
    L("nota", {{"nota", 1}}, true),

    // ^ is exclusive or at the logic level and power inside numbers.
    L("2^3 > 9", {}, true),
    L("(2^3) > 9", {}, false),
    L("(2^3) == 8", {}, true),
    N("2 ^ 3 ^ 2", {}, 512.0),
    N("2 ^ 10", {}, 1024.0),

    // Arithmetic and the splitting order , + - * / ^.
    N("8 / 2 / 2", {}, 2.0),
    N("10 - 4 + 1", {}, 7.0),
    N("1 - 2 - 3", {}, -4.0),
    N("2 + 3 * 4", {}, 14.0),
    N("12 / 4 * 3", {}, 9.0),
    N("12 / (4 * 3)", {}, 1.0),
    N("-5", {}, -5.0),
    N("a - -b", {{"a", 5}, {"b", 3}}, 2.0),
    N("/4", {}, 0.25),
    N("1 / 0", {}, Inf),
    N("0.5 * 3", {}, 1.5),
    N(".5 + 1e3", {}, 1000.5),
    N("1e999", {}, Inf),
    L("(1 + 2) * 3 == 9", {}, true),
    L("1 / 0 > 1000000", {}, true),
    N("a * -b", {{"a", 2}, {"b", 3}}, Raises{UnexpectedEnd}),
    N("2 *", {}, Raises{UnexpectedEnd}),
    N("1e-3", {}, Raises{UnexpectedEnd}),

    // Functions: missing arguments read as 0; unknown names are dropped.
    N("max(3, 7)", {}, 7.0),
    N("max(3)", {}, 3.0),
    N("min(3)", {}, 0.0),
    N("min(3, 7) + max(3, 7)", {}, 10.0),
    N("max(3,)", {}, 3.0),
    N("round(2.5)", {}, 2.0),
    N("round(3.5)", {}, 4.0),
    N("round(-2.5)", {}, -2.0),
    N("round(2.6)", {}, 3.0),
    N("clamp(12, 0, 10)", {}, 10.0),
    N("clamp(-3, 0, 10)", {}, 0.0),
    N("clamp(4, 0, 10)", {}, 4.0),
    N("clamp01(-1)", {}, 0.0),
    N("clamp01(0.25)", {}, 0.25),
    N("clamp01(7)", {}, 1.0),
    N("lerp(2, 4, 0.5)", {}, 3.0),
    N("lerp(2, 4)", {}, 2.0),
    N("pow(2, 10)", {}, 1024.0),
    N("sqrt(16)", {}, 4.0),
    N("abs(2 - 5)", {}, 3.0),
    N("floor(2.7) + ceil(2.1)", {}, 5.0),
    N("ln(e)", {}, 1.0),
    N("log10(1000)", {}, 3.0),
    N("exp(0)", {}, 1.0),
    N("cos(0) + sin(0) + tan(0)", {}, 1.0),
    N("atan2(1, 0)", {}, std::numbers::pi / 2.0),
    N("asin(1) * 2", {}, std::numbers::pi),
    N("acos(1) + atan(0)", {}, 0.0),
    N("r2d * pi", {}, 180.0),
    N("max(fish, 10)", {{"fish", 12}}, 12.0),
    N("max((1, 2), 3)", {}, 3.0),
    N("x(5)", {}, 5.0),
    L("x(5)", {}, true),
    N("2 max(1)", {}, 1.0),
    N("1, 2", {}, 1.0),
    L("max(3, 7) > 6", {}, true),

    // Brackets.
    L("rand()", {}, Raises{BracketNotClosed}),
    L("(fish >= 20", {}, Raises{BracketNotClosed}),
    L("{", {}, Raises{BracketNotClosed}),
    L("{}", {}, Raises{BracketNotClosed}),
    L("a and ()", {}, Raises{BracketNotClosed}),
    L("((a))", {{"a", 1}}, true),
    L("fish > 3)", {{"fish", 4}}, Raises{UnexpectedEnd}),
    L("( )", {}, Raises{UnexpectedEnd}),

    // Braced commands nobody claims read as 0 / false.
    L("{speed}", {}, false),
    N("{speed} + 2", {}, 2.0),
    L("{a} or {b} or fish", {{"fish", 1}}, true),

    // true / false are case-sensitive constants of the logic level only.
    L("true", {}, true),
    L("false", {{"false", 1}}, false),
    L("TRUE", {}, false),
    L("True", {{"True", 1}}, true),
    N("true", {{"true", 7}}, 7.0),
    N("true", {}, 0.0),

    // Built-in constants are plain variables.
    N("pi", {}, std::numbers::pi),
    N("e", {{"e", 3}}, 3.0),
    N("d2r * 180", {}, 0.017453292519943295 * 180.0),

    // Malformed texts.
    L("fish >=", {}, Raises{">= operator needs an expression on either side"}),
    L("a == b == c", {}, Raises{"== operator needs an expression on either side"}),
    L("!= 3", {}, Raises{"!= operator needs an expression on either side"}),
    L("> 3", {}, Raises{"> operator needs an expression on either side"}),
    L("a <=", {}, Raises{"<= operator needs an expression on either side"}),
    L("< 3", {}, Raises{"< operator needs an expression on either side"}),
    L("", {}, Raises{UnexpectedEnd}),
    L("5x", {}, Raises{UnexpectedEnd}),
    N("5x", {}, Raises{UnexpectedEnd}),
    L("two words", {}, Raises{UnexpectedEnd}),
    L("a $Bx;", {}, Raises{"Can't parse bracket substitution token"}),
    L("abc;$B0;", {}, Raises{"Can't parse bracket substitution token"}),
    // Tokens a text writes itself are read like the ones brackets leave behind.
    L("(a) and $B0;", {{"a", 1}}, true),
    N("$B7;", {}, Raises{UnexpectedEnd}),
};

class ParserCases : public testing::TestWithParam<Case> {};

// Each row gets its own Parser, so variables set for one text cannot reach another. Evaluation
// sits inside the try block together with parsing, so a ParseException from either is compared
// with the expected message.
TEST_P(ParserCases, EvaluatesOrRaisesTheExactMessage) {
    const Case& c = GetParam();
    Parser parser;
    // Item hands out a usable variable before any text has named it, and the parse below then
    // picks up that same object.
    for (const Var& var : c.Vars) parser.ExpressionContext()->Item(var.Name)->Set(var.Value);
    try {
        if (c.At == Level::Logic) {
            const bool result = parser.Parse(c.Text).GetResult();
            // A text that should have raised but parsed stops here and reports the value it gave.
            // The check must come before std::get, which would throw std::bad_variant_access on
            // the wrong alternative, and the handler below does not catch that.
            ASSERT_TRUE(std::holds_alternative<bool>(c.Expected)) << "parsed, gave " << result;
            EXPECT_EQ(result, std::get<bool>(c.Expected));
        } else {
            const double result = parser.ParseNumber(c.Text).GetNumber();
            ASSERT_TRUE(std::holds_alternative<double>(c.Expected)) << "parsed, gave " << result;
            // The comparison allows a few units in the last place, so rows built on pi or d2r need
            // not match bit for bit.
            EXPECT_DOUBLE_EQ(result, std::get<double>(c.Expected));
        }
    } catch (const ParseException& e) {
        ASSERT_TRUE(std::holds_alternative<Raises>(c.Expected)) << "raised " << e.Message();
        EXPECT_EQ(e.Message(), std::get<Raises>(c.Expected).Message);
        // Message() and what() have to carry the same text, as callers may read either.
        EXPECT_STREQ(e.what(), std::get<Raises>(c.Expected).Message.c_str());
    }
}

// Each row becomes a separate test numbered by its position, so inserting a row shifts the numbers
// of those after it.
INSTANTIATE_TEST_SUITE_P(Texts, ParserCases, testing::ValuesIn(Cases));

// --- Variables are shared objects: trees follow later changes ---------------------------------------

TEST(ParserVariables, ATreeFollowsLaterChangesOfItsVariables) {
    Parser parser;
    // Both texts are parsed before fish has a value, and by the same parser, so the two trees
    // share one variable. Unset, it reads 0 and 0 > 25 is false; at 30 the goal is met and
    // progress is 60; at 10 they go back to false and 20.
    const LogicExpression goal = parser.Parse("fish > 25");
    const NumberExpression progress = parser.ParseNumber("fish * 2");
    EXPECT_FALSE(goal.GetResult());
    parser.ExpressionContext()->Item("fish")->Set(30);
    EXPECT_TRUE(goal.GetResult());
    EXPECT_DOUBLE_EQ(progress.GetNumber(), 60.0);
    // Through the expression's own indexer, which reaches the same variable.
    goal["fish"]->Set(10.0);
    EXPECT_FALSE(goal.GetResult());
    EXPECT_DOUBLE_EQ(progress.GetNumber(), 20.0);
}

TEST(ParserVariables, OneVariableObjectPerNameAndCallbacksAreReadAtEveryEvaluation) {
    Parser parser;
    const LogicExpression expr = parser.Parse("coins >= 100 and alive");
    // Parsing the text has already created the variable, so the lookup finds it. FindVariable only
    // looks and gives null for a name nobody used, as the check on "never" shows.
    auto coins = parser.ExpressionContext()->FindVariable("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins, parser.ExpressionContext()->GetVariable("coins"));
    EXPECT_EQ(parser.ExpressionContext()->FindVariable("never"), nullptr);

    // The callback holds a reference to this local, so it may be evaluated only while the local
    // exists. Changing it from 50 to 150 turns the goal true with no further Set.
    double live = 50;
    coins->Set([&live] { return live; });
    parser.ExpressionContext()->Item("alive")->Set([] { return true; });
    EXPECT_FALSE(expr.GetResult());
    live = 150;
    EXPECT_TRUE(expr.GetResult());
}

// The context passed in serves a single call. The resulting expression keeps it, so it still sees
// fish as 5 after the parser has gone back to its own context.
TEST(ParserVariables, AnExplicitContextIsUsedForTheCallAndTheParsersOwnComesBack) {
    Parser parser;
    auto own = parser.ExpressionContext();
    auto other = std::make_shared<ExpressionContext>();
    other->Item("fish")->Set(5);

    const LogicExpression expr = parser.Parse("fish > 3", other);
    EXPECT_EQ(expr.Context(), other);
    EXPECT_TRUE(expr.GetResult());
    EXPECT_EQ(parser.ExpressionContext(), own);
    // The name was registered only in the context that was passed in; the parser's own never
    // learned of it.
    EXPECT_EQ(own->FindVariable("fish"), nullptr);

    // The parser's own context must come back on the exception path too; otherwise the next plain
    // Parse would put its variables into the other one.
    EXPECT_THROW(parser.Parse("fish >=", other), ParseException);
    EXPECT_EQ(parser.ExpressionContext(), own);
}

// --- Tree shapes that later evaluation depends on -----------------------------------------------------

TEST(ParserTrees, SumsAndProductsAreFlatInTextOrder) {
    Parser parser;
    // Subtraction becomes the addition of a negated input, giving the three inputs a, -b and c
    // side by side. With 10, 4 and 1 that sums to 7, where grouping as 10 - (4 + 1) would give 5.
    const NumberExpression sum = parser.ParseNumber("a - b + c");
    const auto* add = dynamic_cast<const OperationAdd*>(sum.ExpressionTree().get());
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->Inputs().size(), 3u);
    EXPECT_NE(dynamic_cast<const OperationNegate*>(add->Inputs()[1].get()), nullptr);
    // The input is the variable object itself, not a copy, which is what lets a tree follow later
    // changes.
    EXPECT_EQ(add->Inputs()[2], parser.ExpressionContext()->GetVariable("c"));

    // A bracketed product dissolves into the product around it: the inputs are a, b, c and the
    // reciprocal of d. Had the bracket stayed a node of its own, there would be three.
    const NumberExpression product = parser.ParseNumber("(a * b) * c / d");
    const auto* mul = dynamic_cast<const OperationProduct*>(product.ExpressionTree().get());
    ASSERT_NE(mul, nullptr);
    ASSERT_EQ(mul->Inputs().size(), 4u);
    EXPECT_NE(dynamic_cast<const OperationReciprocal*>(mul->Inputs()[3].get()), nullptr);
}

TEST(ParserTrees, CommaListsAndSinglePiecesKeepTheirShape) {
    Parser parser;
    // Items count from zero, and an index outside the list reads 0 instead of failing. That is how
    // missing function arguments become 0, so min(3) compares 3 with 0 and gives 0.
    const NumberExpression pair = parser.ParseNumber("1, 2");
    const auto* list = dynamic_cast<const ParameterList*>(pair.ExpressionTree().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_DOUBLE_EQ(list->Item(1), 2.0);
    EXPECT_DOUBLE_EQ(list->Item(2), 0.0);
    EXPECT_DOUBLE_EQ(list->Item(-1), 0.0);

    // One remaining piece is the piece itself, not a one-input combination.
    const LogicExpression single = parser.Parse("fish ||");
    // The empty piece after || is dropped, and the tree is then the very variable object from the
    // context.
    EXPECT_EQ(single.ExpressionTree(), parser.ExpressionContext()->GetVariable("fish"));
    const LogicExpression either = parser.Parse("a or b");
    EXPECT_NE(dynamic_cast<const CombineOr*>(either.ExpressionTree().get()), nullptr);
}

// --- The cut-out stores --------------------------------------------------------------------------------

TEST(ParserStores, AreEmptiedAtEachOuterParseSoRepeatedChecksDoNotGrow) {
    Parser parser;
    // The text has three bracket pairs, counting the one of the max call, and one braced command,
    // which the sizes below reflect.
    const std::string text = "(fish >= 20) and ({boss} or max(sharks, 1) > 0)";
    parser.Parse(text);
    const std::size_t brackets = parser.ParsingContext()->BracketHeap().size();
    const std::size_t commands = parser.ParsingContext()->Commands().size();
    EXPECT_GE(brackets, 3u);
    EXPECT_EQ(commands, 1u);
    // If entries stayed from one parse to the next, the stores would hold 51 times as many after
    // this loop.
    for (int i = 0; i < 50; ++i) parser.Parse(text);
    EXPECT_EQ(parser.ParsingContext()->BracketHeap().size(), brackets);
    EXPECT_EQ(parser.ParsingContext()->Commands().size(), commands);
    // A failed parse leaves nothing behind that the next one could trip over.
    EXPECT_THROW(parser.Parse("(a) and (b"), ParseException);
    // Here a is unset and reads false, so the true result has to come from the second bracket,
    // read after the failed parse.
    EXPECT_TRUE(parser.Parse("(a) or (true)").GetResult());
}

// The depth goes up at each opening and down at each closing character of the given kind, and the
// answer is the index where it returns to zero. From index 0 of "(a(b)c)d" it is 2 at the inner
// bracket, 1 at index 4 and 0 at index 6. The other kind is ignored, and -1 covers both a missing
// partner and a start past the end.
TEST(ParserStores, FindClosingBracketCountsOnlyItsOwnKind) {
    EXPECT_EQ(ParsingContext::FindClosingBracket("(a(b)c)d", 0, '(', ')'), 6);
    EXPECT_EQ(ParsingContext::FindClosingBracket("(a(b)c)d", 2, '(', ')'), 4);
    EXPECT_EQ(ParsingContext::FindClosingBracket("{a)}", 0, '{', '}'), 3);
    EXPECT_EQ(ParsingContext::FindClosingBracket("((a)", 0, '(', ')'), -1);
    EXPECT_EQ(ParsingContext::FindClosingBracket("(", 5, '(', ')'), -1);
}

// --- Command plug-ins -------------------------------------------------------------------------------------

class SpeedCommand : public ICommandParser {
public:
    // Returning true claims the text and requires aResult to be filled; returning false leaves the
    // command unclaimed, and it then reads as 0.
    bool Parse(Parser& aParser, const std::string& aCommand,
               std::shared_ptr<ValueProvider>& aResult) override {
        // Recorded before the decision, so that declined texts are listed too.
        Seen.push_back(aCommand);
        if (aCommand == "speed") {
            aResult = Speed;
            return true;
        }
        // The prefix is six characters long with its space, so the substr below starts right at
        // the operand.
        if (aCommand.starts_with("twice ")) {
            // A plug-in may parse again from inside a parse; the outer tokens must survive it.
            const NumberExpression inner = aParser.ParseNumber(aCommand.substr(6));
            aResult = std::make_shared<ValueProvider>();
            // The inner expression is captured by value, which keeps its tree alive after this
            // method returns, and it is evaluated again at each read.
            aResult->Set([inner] { return 2.0 * inner.GetNumber(); });
            return true;
        }
        return false;
    }
    // Shared with the trees that use it, so a test can change the speed after parsing.
    std::shared_ptr<ValueProvider> Speed = std::make_shared<ValueProvider>();
    std::vector<std::string> Seen;
};

TEST(ParserCommands, ThePluginThatClaimsABracedTextSuppliesItsValue) {
    auto context = std::make_shared<ParsingContext>();
    auto plugin = std::make_shared<SpeedCommand>();
    // Registered before the parse because braced texts are offered to plug-ins while parsing, not
    // when the tree is evaluated.
    context->AddCommandParser(plugin);
    Parser parser(context);
    plugin->Speed->Set(12.0);

    // All four parts must hold: 12 > 10, fish true, 2 * (1 + 2) equal to 6, and the unclaimed
    // command equal to 0. Lowering the speed to 8 then breaks only the first.
    const LogicExpression expr =
        parser.Parse("{ speed } > 10 and (fish) and {twice (1 + 2)} == 6 and {other} == 0");
    parser.ExpressionContext()->Item("fish")->Set(true);
    EXPECT_TRUE(expr.GetResult());
    plugin->Speed->Set(8.0);
    EXPECT_FALSE(expr.GetResult());
    // The texts arrive in order and without their outer spaces. There are just three entries after
    // two evaluations, so evaluating does not ask the plug-in again.
    EXPECT_EQ(plugin->Seen, (std::vector<std::string>{"speed", "twice (1 + 2)", "other"}));
}

// --- Functions
// ----------------------------------------------------------------------------------------------

TEST(ParserFunctions, RegisteredFunctionsAreCalledAtEveryEvaluationAndCanBeReplaced) {
    Parser parser;
    int calls = 0;
    // The result is the first argument plus the number of arguments, 10 + 2 = 12. The counter
    // reaching 2 after two reads shows that results are not cached and that parsing makes no call.
    parser.ParsingContext()->AddFunction("count", [&calls](const ParameterList& p) {
        ++calls;
        return p[0] + p.Count();
    });
    const NumberExpression expr = parser.ParseNumber("count(10, 0)");
    EXPECT_DOUBLE_EQ(expr.GetNumber(), 12.0);
    EXPECT_DOUBLE_EQ(expr.GetNumber(), 12.0);
    EXPECT_EQ(calls, 2);

    // Registering a name again replaces the earlier function, built-in ones included. Names are
    // case-sensitive, so "Max" finds nothing.
    parser.ParsingContext()->AddFunction("max", [](const ParameterList&) { return -1.0; });
    EXPECT_DOUBLE_EQ(parser.ParseNumber("max(3, 7)").GetNumber(), -1.0);
    EXPECT_FALSE(parser.ParsingContext()->GetFunction("Max"));
    EXPECT_TRUE(parser.ParsingContext()->GetFunction("clamp01"));

    // Without the math table, a known name is just dropped.
    Parser bare(std::make_shared<ParsingContext>(false));
    EXPECT_DOUBLE_EQ(bare.ParseNumber("max(3)").GetNumber(), 3.0);
}

TEST(ParserFunctions, RandStaysInItsRangeDrawsAnewAndFollowsTheSharedSeed) {
    Parser parser;
    // The generator is shared, so a repeatable value needs both the same seed and the same order
    // of draws. The first draw after seeding belongs to the first expression, here and again at
    // the end of the test.
    Random::InitState(1234);
    const NumberExpression one = parser.ParseNumber("rand(5)");
    const NumberExpression two = parser.ParseNumber("rand(5, 10)");
    const double first = one.GetNumber();
    bool varied = false;
    // Both start at the opposite end of the range, so that the first draw replaces them.
    double low = 5.0, high = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double a = one.GetNumber();
        const double b = two.GetNumber();
        EXPECT_TRUE(a >= 0.0 && a < 5.0) << a;
        // The lower bound can be drawn and the upper cannot. With one argument the range starts at
        // 0.
        EXPECT_TRUE(b >= 5.0 && b < 10.0) << b;
        varied = varied || a != first;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_TRUE(varied);
    // Spread over the range, not stuck near one end.
    EXPECT_LT(low, 0.5);
    EXPECT_GT(high, 4.5);

    Random::InitState(1234);
    EXPECT_EQ(one.GetNumber(), first);
}

}  // namespace

namespace {

// Outer spaces are ignored and inner ones refuse the name. The first remaining character must be a
// letter or underscore, so a digit, a $ or a byte outside ASCII fails, while later characters such
// as ! or a tab pass.
TEST(ParserIdentifiers, OnlyTheFirstCharacterAndSpacesDecide) {
    const std::pair<const char*, bool> cases[] = {
        {"fish", true}, {"  _x ", true},  {"Ix", true},       {"fish!", true},
        {"a\tb", true}, {"9fish", false}, {"my fish", false}, {"", false},
        {"   ", false}, {"$B0;", false},  {".5", false},      {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(Parser::ValidIdentifier(text), valid) << "'" << text << "'";
    }
}

}  // namespace
