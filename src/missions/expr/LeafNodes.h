#pragma once
// The leaves of a tree: fixed values and callbacks into the game. A callback is called at every
// evaluation, so it always reports the live value.

#include <functional>

#include "missions/expr/ILogicResult.h"
#include "missions/expr/INumberProvider.h"

namespace shark {

class ConstantBool : public ILogicResult {
public:
    explicit ConstantBool(bool aValue) : _constantValue(aValue) {}
    bool GetResult() const override { return _constantValue; }
    // Variables reuse their constant node when set again, so it can be overwritten.
    void SetValue(bool aValue) { _constantValue = aValue; }

private:
    bool _constantValue;
};

class ConstantNumber : public INumberProvider {
public:
    explicit ConstantNumber(double aValue) : _constantValue(aValue) {}
    double GetNumber() const override { return _constantValue; }
    void SetValue(double aValue) { _constantValue = aValue; }

private:
    double _constantValue;
};

class DelegateBool : public ILogicResult {
public:
    using Callback = std::function<bool()>;
    explicit DelegateBool(Callback aCallback);
    // An empty callback reads as false.
    bool GetResult() const override;
    void SetCallback(Callback aCallback) { _callback = std::move(aCallback); }

private:
    Callback _callback;
};

class DelegateNumber : public INumberProvider {
public:
    using Callback = std::function<double()>;
    explicit DelegateNumber(Callback aCallback);
    // An empty callback reads as 0.
    double GetNumber() const override;
    void SetCallback(Callback aCallback) { _callback = std::move(aCallback); }

private:
    Callback _callback;
};

}  // namespace shark
