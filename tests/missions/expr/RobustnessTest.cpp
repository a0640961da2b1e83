// Whatever text reaches the parser (mission data, the developer console, a fuzzer), it either gives a
// tree or raises ParseException: no crash, no endless recursion, no runaway time.

#include <gtest/gtest.h>

#include <string>

#include "missions/expr/Parser.h"
#include "platform/Random.h"

using namespace shark;

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

std::string MessageOf(const std::string& text, bool number) {
    Parser parser;
    try {
        if (number) {
            parser.ParseNumber(text).GetNumber();
        } else {
            parser.Parse(text).GetResult();
        }
    } catch (const ParseException& e) {
        return e.Message();
    }
    return "parsed";
}

TEST(ParserRobustness, TheBudgetEndsTheBackAndForthForAnUnreadableTerm) {
    // '5x' is neither level's: each passes it to the other until the budget of 20 is spent.
    EXPECT_EQ(MessageOf("5x", false), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(Repeat("(", 10) + "5x" + Repeat(")", 10), true), "Unexpected end / expression");
}

TEST(ParserRobustness, ModerateNestingParsesEvenBeyondTheBudget) {
    // Only the last-resort rules check the budget, so plain nesting deeper than 20 still reads.
    Parser parser;
    parser.ExpressionContext()->Item("fish")->Set(3);
    EXPECT_TRUE(parser.Parse(Repeat("(", 40) + "fish" + Repeat(")", 40)).GetResult());
    EXPECT_DOUBLE_EQ(parser.ParseNumber(Repeat("(", 40) + "fish" + Repeat(")", 40) + " + 1").GetNumber(),
                     4.0);
    EXPECT_FALSE(parser.Parse(Repeat("not ", 31) + "fish").GetResult());
}

TEST(ParserRobustness, DeepNestingRaisesInsteadOfExhaustingTheStack) {
    const std::string deepBrackets = Repeat("(", 20000) + "fish" + Repeat(")", 20000);
    EXPECT_EQ(MessageOf(deepBrackets, false), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(deepBrackets, true), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(Repeat("not ", 20000) + "fish", false), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(Repeat("!", 100000) + "fish", false), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(Repeat("max(", 5000) + "1" + Repeat(")", 5000), true), "Unexpected end / expression");
    EXPECT_EQ(MessageOf(Repeat("{", 5000) + "x" + Repeat("}", 5000), false), "parsed");
}

TEST(ParserRobustness, TokensATextWritesItselfCannotLoopOrMultiplyWork) {
    // The entry holds its own token: parsing it meets itself again.
    EXPECT_EQ(MessageOf("($B0;)", false), "Unexpected end / expression");
    // Each parse of the entry parses it twice more.
    EXPECT_EQ(MessageOf("($B0; and $B0; and $B0; and $B0;)", false), "Unexpected end / expression");
    EXPECT_EQ(MessageOf("($B0; + $B0; + $B0; + $B0;)", true), "Unexpected end / expression");
}

TEST(ParserRobustness, LongFlatTextsAreNotMistakenForRunawayWork) {
    Parser parser;
    parser.ExpressionContext()->Item("last")->Set(1);
    EXPECT_TRUE(parser.Parse(Repeat("fish > 3 or ", 3000) + "last").GetResult());
    EXPECT_DOUBLE_EQ(parser.ParseNumber(Repeat("max(1, 2) + ", 2000) + "1").GetNumber(), 4001.0);
    EXPECT_FALSE(parser.Parse(Repeat("(a) or ", 3000) + "(b)").GetResult());
}

TEST(ParserRobustness, RandomBytesEitherParseOrRaiseParseException) {
    static const std::string alphabet =
        "abfxy_ 0123456789.e()(){}{},+-*/^<>=!&|$BC;ornotandxtruefalse max rand( sin(\t";
    Rng rng(20240613);
    Parser parser;
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        const int length = rng.Range(0, 48);
        std::string text;
        for (int k = 0; k < length; ++k) {
            // Mostly the language's own characters, so that texts reach deep rules; some raw bytes.
            if (rng.Range(0, 8) == 0) {
                text += static_cast<char>(rng.Range(0, 256));
            } else {
                text += alphabet[static_cast<std::size_t>(rng.Range(0, static_cast<int>(alphabet.size())))];
            }
        }
        const bool number = (i % 2) == 1;
        try {
            if (number) {
                parser.ParseNumber(text).GetNumber();
            } else {
                parser.Parse(text).GetResult();
            }
            ++parsed;
        } catch (const ParseException& e) {
            EXPECT_FALSE(e.Message().empty()) << text;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "'" << text << "' raised " << e.what();
        }
    }
    // The generator must reach the parse paths too, not only the error paths.
    EXPECT_GT(parsed, 0);
}

}  // namespace
