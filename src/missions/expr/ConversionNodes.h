#pragma once
// Bridges between the two levels: a number counts as true only when it is above zero (so 0, negatives
// and NaN are false), and true / false count as 1 / 0.

#include "missions/expr/ILogicResult.h"
#include "missions/expr/INumberProvider.h"

namespace shark {

class NumberToBool : public ILogicResult {
public:
    explicit NumberToBool(NumberProviderPtr aVal) : _val(std::move(aVal)) {}
    bool GetResult() const override;
    const NumberProviderPtr& Val() const { return _val; }

private:
    NumberProviderPtr _val;
};

class BoolToNumber : public INumberProvider {
public:
    explicit BoolToNumber(LogicResultPtr aVal) : _val(std::move(aVal)) {}
    double GetNumber() const override;
    const LogicResultPtr& Val() const { return _val; }

private:
    LogicResultPtr _val;
};

}  // namespace shark
