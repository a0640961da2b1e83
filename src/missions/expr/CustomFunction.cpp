/*
 * Runs the stored function on its argument list at each evaluation, with an empty list standing in
 * for null.
 */
#include "missions/expr/CustomFunction.h"

namespace shark {

CustomFunction::CustomFunction(ExpressionFunction aFunc, std::shared_ptr<ParameterList> aParams)
    : _func(std::move(aFunc)), _params(aParams ? std::move(aParams) : std::make_shared<ParameterList>()) {}

double CustomFunction::GetNumber() const {
    return _func ? _func(*_params) : 0.0;
}

}  // namespace shark
