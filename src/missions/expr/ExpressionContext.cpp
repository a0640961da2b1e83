/*
 * Hands out one shared object per name, so trees and callers that use the same name see the same
 * value.
 */
#include "missions/expr/ExpressionContext.h"

namespace shark {

ExpressionContext::ExpressionContext(bool aAddDefaultConstants) {
    // In a constructor the virtual GetVariable resolves to this class, so a derived override is
    // not used here.
    if (aAddDefaultConstants) AddMathConstants();
}

std::shared_ptr<ExpressionVariable> ExpressionContext::FindVariable(const std::string& aVarName) const {
    const auto it = _variables.find(aVarName);
    return it == _variables.end() ? nullptr : it->second;
}

std::shared_ptr<ExpressionVariable> ExpressionContext::GetVariable(const std::string& aVarName) {
    // operator[] inserts a null pointer for a new name, and the null test then fills it.
    auto& slot = _variables[aVarName];
    if (!slot) slot = std::make_shared<ExpressionVariable>(aVarName);
    return slot;
}

std::shared_ptr<ExpressionVariable> ExpressionContext::Item(const std::string& aVarName) {
    return GetVariable(aVarName);
}

void ExpressionContext::AddMathConstants() {
    // Written out rather than taken from <numbers> so the stored values match the mission data exactly.
    GetVariable("e")->Set(2.718281828459045);
    GetVariable("pi")->Set(3.141592653589793);
    GetVariable("r2d")->Set(57.29577951308232);
    GetVariable("d2r")->Set(0.017453292519943295);
}

}  // namespace shark
