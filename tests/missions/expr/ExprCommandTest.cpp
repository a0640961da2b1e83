/*
 * Calls RunExprCommand directly with string streams in place of the console and compares its exit
 * code and both outputs. The code is 0 when the expression was evaluated, 1 when it could not be
 * parsed and 2 when an assignment was refused. Assignments are checked first, so a bad one hides
 * any error in the expression.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "ExprCommand.h"

using namespace shark;

namespace {

// Out and Err are both compared in full, so a row also proves that the other stream stayed empty.
// Number asks for a numeric result, under which a true comparison prints as 1.
struct CommandCase {
    bool Number;
    std::string Text;
    std::vector<std::string> Assignments;
    int Code;
    std::string Out;
    std::string Err;
};

TEST(ExprCommand, PrintsTheResultOrTheMessageWithItsExitCode) {
    const CommandCase cases[] = {
        {false, "fish >= 20 and sharks > 0", {"fish=25", "sharks=1"}, 0, "true\n", ""},
        {false, "fish >= 20 and sharks > 0", {"fish=25", "sharks=0"}, 0, "false\n", ""},
        {false, "boss", {"boss=true"}, 0, "true\n", ""},
        {false, "boss", {"boss = false"}, 0, "false\n", ""},
        {true, "2 ^ 3 ^ 2", {}, 0, "512\n", ""},
        {true, "1 / 3", {}, 0, "0.3333333333333333\n", ""},
        {true, "0.1 + 0.2", {}, 0, "0.30000000000000004\n", ""},
        {true, "x * 2", {"x=-1.5"}, 0, "-3\n", ""},
        {true, "x", {"x=1e21"}, 0, "1e+21\n", ""},
        {true, "1 / 0", {}, 0, "inf\n", ""},
        {true, "fish >= 3", {"fish=3"}, 0, "1\n", ""},
        {false, "rand()", {}, 1, "", "Bracket not closed!\n"},
        {false, "fish >=", {}, 1, "", ">= operator needs an expression on either side\n"},
        {true, "a * -b", {}, 1, "", "Unexpected end / expression\n"},
    };
    for (const CommandCase& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExprCommand(c.Number, c.Text, c.Assignments, out, err), c.Code) << c.Text;
        EXPECT_EQ(out.str(), c.Out) << c.Text;
        EXPECT_EQ(err.str(), c.Err) << c.Text;
    }
}

// The text "rand()" would give code 1 by itself, so code 2 shows that the assignments were judged
// first. The valid "ok=1" before the bad one shows that one good assignment does not let the rest
// through.
TEST(ExprCommand, AMalformedAssignmentStopsBeforeParsing) {
    for (const std::string bad : {"fish", "=3", "fish=", "fish=abc", "3fish=1", "fish=1,5", "my fish=1"}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunExprCommand(false, "rand()", {"ok=1", bad}, out, err), 2) << bad;
        EXPECT_EQ(out.str(), "") << bad;
        EXPECT_NE(err.str().find(bad), std::string::npos) << err.str();
    }
}

// A stream with a comma decimal point, as on a phone set to German.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // The value 3 asks for groups of three digits, so a plain stream insertion would print 1500 as
    // "1.500".
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(ExprCommand, NumbersDoNotFollowTheLocale) {
    // The locale takes ownership of the facet, so there is no delete. The global locale reaches
    // streams made inside the call, and the imbue below covers the one passed in.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream out, err;
    out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    const int code = RunExprCommand(true, "x * 1000", {"x=1.5"}, out, err);
    // Restored before the checks, since the global locale is shared by the whole process and would
    // carry over into later tests.
    std::locale::global(saved);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), "1500\n");
}

}  // namespace
