#pragma once
// A value slot that reads at both levels: a bool, a number, or a callback returning either. It is what
// variables and braced commands become, and what the game writes its live values into. At most one of
// the two parts is held; an unset slot reads as 0 and false.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "missions/expr/ILogicResult.h"
#include "missions/expr/INumberProvider.h"

namespace shark {

class ValueProvider : public ILogicResult, public INumberProvider {
public:
    using BoolCallback = std::function<bool()>;
    using NumberCallback = std::function<double()>;

    // The number part; else the bool part as 1 / 0; else 0.
    double GetNumber() const override;
    // The bool part; else the number part above 0; else false.
    bool GetResult() const override;

    virtual void Set(bool aValue);
    virtual void Set(double aValue);
    virtual void Set(BoolCallback aCallback);
    virtual void Set(NumberCallback aCallback);

    // Counters are ints (or wider); without this, Set(3) would be ambiguous between bool and double.
    template <typename T>
    requires std::is_arithmetic_v<T> &&
        (!std::is_same_v<T, bool>)&&(!std::is_same_v<T, double>)void Set(T aValue) {
        Set(static_cast<double>(aValue));
    }
    // A string literal would silently turn into Set(true).
    void Set(const char*) = delete;
    // Lambdas pick the callback form from what they return.
    template <typename F>
    requires std::invocable<F&> &&(!std::is_same_v<std::remove_cvref_t<F>, BoolCallback>)&&(
        !std::is_same_v<std::remove_cvref_t<F>, NumberCallback>)void Set(F&& aCallback) {
        using Result = std::remove_cvref_t<std::invoke_result_t<F&>>;
        if constexpr (std::is_same_v<Result, bool>) {
            Set(BoolCallback(std::forward<F>(aCallback)));
        } else {
            static_assert(std::is_convertible_v<Result, double>, "a value callback returns bool or a number");
            Set(NumberCallback(std::forward<F>(aCallback)));
        }
    }

    bool IsSet() const { return _boolVal || _numberVal; }
    const LogicResultPtr& BoolVal() const { return _boolVal; }
    const NumberProviderPtr& NumberVal() const { return _numberVal; }

private:
    LogicResultPtr _boolVal;
    NumberProviderPtr _numberVal;
};

}  // namespace shark
