#pragma once
// Logic combinations. And / or stop at the first input that decides the result; xor always reads every
// input, so side effects inside its inputs (random draws, callbacks) happen on every evaluation.

#include <vector>

#include "missions/expr/ILogicResult.h"

namespace shark {

class CombineAnd : public ILogicResult {
public:
    explicit CombineAnd(std::vector<LogicResultPtr> aInputs);
    bool GetResult() const override;
    const std::vector<LogicResultPtr>& Inputs() const { return _inputs; }

private:
    std::vector<LogicResultPtr> _inputs;
};

class CombineOr : public ILogicResult {
public:
    explicit CombineOr(std::vector<LogicResultPtr> aInputs);
    bool GetResult() const override;
    const std::vector<LogicResultPtr>& Inputs() const { return _inputs; }

private:
    std::vector<LogicResultPtr> _inputs;
};

// True when an odd number of inputs are true.
class CombineXor : public ILogicResult {
public:
    explicit CombineXor(std::vector<LogicResultPtr> aInputs);
    bool GetResult() const override;
    const std::vector<LogicResultPtr>& Inputs() const { return _inputs; }

private:
    std::vector<LogicResultPtr> _inputs;
};

class CombineNot : public ILogicResult {
public:
    explicit CombineNot(LogicResultPtr aInput);
    bool GetResult() const override;
    const LogicResultPtr& Input() const { return _input; }

private:
    LogicResultPtr _input;
};

}  // namespace shark
