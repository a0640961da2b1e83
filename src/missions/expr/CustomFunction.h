#pragma once
// A call of a registered function ('sin(x)', 'rand(5, 10)'). The function gets the argument list
// itself, not values, so it decides which arguments are evaluated and how often.

#include <functional>
#include <memory>

#include "missions/expr/INumberProvider.h"
#include "missions/expr/ParameterList.h"

namespace shark {

using ExpressionFunction = std::function<double(const ParameterList&)>;

class CustomFunction : public INumberProvider {
public:
    CustomFunction(ExpressionFunction aFunc, std::shared_ptr<ParameterList> aParams);
    double GetNumber() const override;
    const std::shared_ptr<ParameterList>& Params() const { return _params; }

private:
    ExpressionFunction _func;
    std::shared_ptr<ParameterList> _params;
};

}  // namespace shark
