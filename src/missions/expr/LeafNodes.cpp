/*
 * Forwards each evaluation to the held callback, testing it first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "missions/expr/LeafNodes.h"

namespace shark {

DelegateBool::DelegateBool(Callback aCallback) : _callback(std::move(aCallback)) {}

bool DelegateBool::GetResult() const {
    return _callback ? _callback() : false;
}

DelegateNumber::DelegateNumber(Callback aCallback) : _callback(std::move(aCallback)) {}

double DelegateNumber::GetNumber() const {
    return _callback ? _callback() : 0.0;
}

}  // namespace shark
