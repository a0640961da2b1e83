#pragma once
// Arithmetic. Subtraction and division do not exist as nodes: 'a - b' is a sum of a and -b, 'a / b' a
// product of a and 1/b. Sums and products absorb the inputs of nested sums and products when built, so
// a chain of + and - is one flat sum evaluated left to right.

#include <vector>

#include "missions/expr/INumberProvider.h"

namespace shark {

class OperationAdd : public INumberProvider {
public:
    explicit OperationAdd(const std::vector<NumberProviderPtr>& aInputs);
    double GetNumber() const override;
    const std::vector<NumberProviderPtr>& Inputs() const { return _inputs; }

private:
    std::vector<NumberProviderPtr> _inputs;
};

class OperationNegate : public INumberProvider {
public:
    explicit OperationNegate(NumberProviderPtr aInput) : _input(std::move(aInput)) {}
    double GetNumber() const override;
    const NumberProviderPtr& Input() const { return _input; }

private:
    NumberProviderPtr _input;
};

class OperationProduct : public INumberProvider {
public:
    explicit OperationProduct(const std::vector<NumberProviderPtr>& aInputs);
    double GetNumber() const override;
    const std::vector<NumberProviderPtr>& Inputs() const { return _inputs; }

private:
    std::vector<NumberProviderPtr> _inputs;
};

// 1 / value with IEEE results: 1/0 is +infinity, not an error.
class OperationReciprocal : public INumberProvider {
public:
    explicit OperationReciprocal(NumberProviderPtr aInput) : _input(std::move(aInput)) {}
    double GetNumber() const override;
    const NumberProviderPtr& Input() const { return _input; }

private:
    NumberProviderPtr _input;
};

class OperationPower : public INumberProvider {
public:
    OperationPower(NumberProviderPtr aValue, NumberProviderPtr aPower);
    double GetNumber() const override;
    const NumberProviderPtr& Value() const { return _value; }
    const NumberProviderPtr& Power() const { return _power; }

private:
    NumberProviderPtr _value;
    NumberProviderPtr _power;
};

}  // namespace shark
