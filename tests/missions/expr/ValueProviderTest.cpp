/*
 * Checks the value nodes by themselves, without parsing any text. A ValueProvider holds either a
 * bool node or a number node, and whichever is set answers both GetResult and GetNumber by
 * conversion. The logic nodes are then read through inputs that count their calls, to show when
 * evaluation stops early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "missions/expr/CombineNodes.h"
#include "missions/expr/ConversionNodes.h"
#include "missions/expr/LeafNodes.h"
#include "missions/expr/ValueProvider.h"

using namespace shark;

namespace {

TEST(ValueProvider, ReadsAtBothLevelsWhicheverPartIsSet) {
    // Each Apply works on a fresh provider. A number is true only above zero and is not rounded
    // first, so 0.5 is true and -3 is false.
    struct Case {
        const char* Name;
        void (*Apply)(ValueProvider&);
        double Number;
        bool Result;
    };
    const Case cases[] = {
        {"unset", [](ValueProvider&) {}, 0.0, false},
        {"true", [](ValueProvider& v) { v.Set(true); }, 1.0, true},
        {"false", [](ValueProvider& v) { v.Set(false); }, 0.0, false},
        {"positive", [](ValueProvider& v) { v.Set(2.5); }, 2.5, true},
        {"negative", [](ValueProvider& v) { v.Set(-3); }, -3.0, false},
        {"wide count", [](ValueProvider& v) { v.Set(7LL); }, 7.0, true},
        {"float", [](ValueProvider& v) { v.Set(0.5f); }, 0.5, true},
        {"bool callback", [](ValueProvider& v) { v.Set([] { return true; }); }, 1.0, true},
        {"number callback", [](ValueProvider& v) { v.Set([] { return 0.25; }); }, 0.25, true},
        {"number after bool",
         [](ValueProvider& v) {
             // The later Set wins even across kinds: a leftover true would make this row read as
             // true instead of false.
             v.Set(true);
             v.Set(0.0);
         },
         0.0, false},
        {"bool after number",
         [](ValueProvider& v) {
             v.Set(5.0);
             v.Set(false);
         },
         0.0, false},
    };
    for (const Case& c : cases) {
        ValueProvider value;
        c.Apply(value);
        EXPECT_DOUBLE_EQ(value.GetNumber(), c.Number) << c.Name;
        EXPECT_EQ(value.GetResult(), c.Result) << c.Name;
        // Setting one kind has to clear the other, and an unset provider has neither.
        EXPECT_FALSE(value.BoolVal() && value.NumberVal()) << c.Name;
    }
}

// A new value of the same kind goes into the existing node, so its address stays the same. Only a
// change of kind drops it.
TEST(ValueProvider, SettingTheSameKindAgainReusesItsNode) {
    ValueProvider value;
    value.Set(3.0);
    const auto* node = value.NumberVal().get();
    value.Set(4.0);
    EXPECT_EQ(value.NumberVal().get(), node);
    EXPECT_DOUBLE_EQ(value.GetNumber(), 4.0);
    value.Set(true);
    EXPECT_EQ(value.NumberVal(), nullptr);
    EXPECT_TRUE(value.GetResult());
}

TEST(LogicNodes, NanAndZeroAreFalseAndAndOrStopAtTheDecidingInput) {
    // NaN compares false with everything, so it counts as false like zero, while even 1e-300 is
    // true because no tolerance is applied.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(NumberToBool(std::make_shared<ConstantNumber>(nan)).GetResult());
    EXPECT_FALSE(NumberToBool(std::make_shared<ConstantNumber>(0.0)).GetResult());
    EXPECT_TRUE(NumberToBool(std::make_shared<ConstantNumber>(1e-300)).GetResult());

    int calls = 0;
    // The flag is captured by value because the parameter is gone once this helper returns; the
    // counter is shared by reference.
    auto counted = [&calls](bool result) {
        return std::make_shared<DelegateBool>([&calls, result] {
            ++calls;
            return result;
        });
    };
    EXPECT_FALSE(CombineAnd({counted(false), counted(true)}).GetResult());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CombineOr({counted(true), counted(false)}).GetResult());
    EXPECT_EQ(calls, 2);
    // Exclusive or cannot be decided early, so both inputs are read and the count goes from 2 to
    // 4.
    EXPECT_FALSE(CombineXor({counted(true), counted(true)}).GetResult());
    EXPECT_EQ(calls, 4);
    // With no inputs each node gives its neutral value: true for and, false for or.
    EXPECT_TRUE(CombineAnd({}).GetResult());
    EXPECT_FALSE(CombineOr({}).GetResult());
}

}  // namespace
