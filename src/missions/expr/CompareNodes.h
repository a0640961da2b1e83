/*
 * Compares the values of two number nodes to give a true or false result. The shared GetResult
 * fetches both numbers afresh on each call and passes them to the virtual Compare, so a derived
 * class supplies nothing but its operator.
 */
#pragma once
// Comparisons of two numbers. Both sides are evaluated, left first, before comparing; the comparison is
// exact double arithmetic, so NaN makes every comparison but != false.

#include "missions/expr/ILogicResult.h"
#include "missions/expr/INumberProvider.h"

namespace shark {

class CompareStatement : public ILogicResult {
public:
    CompareStatement(NumberProviderPtr aOp1, NumberProviderPtr aOp2);
    bool GetResult() const override;
    // Receives plain numbers: GetResult has already read an empty side as 0, so overrides need no
    // null handling.
    virtual bool Compare(double aOp1, double aOp2) const = 0;

    // Either side may be null in a hand-built tree, so test it before use.
    const NumberProviderPtr& Op1() const { return _op1; }
    const NumberProviderPtr& Op2() const { return _op2; }

private:
    NumberProviderPtr _op1;
    NumberProviderPtr _op2;
};

class CompareEqual : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    // There is no tolerance: 0.1 + 0.2 does not equal 0.3 here, while whole-number counts compare
    // as expected.
    bool Compare(double aOp1, double aOp2) const override { return aOp1 == aOp2; }
};

class CompareNotEqual : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    bool Compare(double aOp1, double aOp2) const override { return aOp1 != aOp2; }
};

class CompareGreater : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    bool Compare(double aOp1, double aOp2) const override { return aOp1 > aOp2; }
};

class CompareGreaterOrEqual : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    // The bound itself counts: for "fish >= 300", 299 is false and 300 is true.
    bool Compare(double aOp1, double aOp2) const override { return aOp1 >= aOp2; }
};

class CompareLower : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    bool Compare(double aOp1, double aOp2) const override { return aOp1 < aOp2; }
};

class CompareLowerOrEqual : public CompareStatement {
public:
    using CompareStatement::CompareStatement;
    // Not interchangeable with a CombineNot around CompareGreater: with a NaN side this gives
    // false and that gives true.
    bool Compare(double aOp1, double aOp2) const override { return aOp1 <= aOp2; }
};

}  // namespace shark
