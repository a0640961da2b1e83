/*
 * Pairs a tree with its variables; a null context is replaced by a new one, so Item can
 * dereference it unchecked, and a null tree reads as false.
 */
#include "missions/expr/LogicExpression.h"

namespace shark {

LogicExpression::LogicExpression(LogicResultPtr aExpressionTree, std::shared_ptr<ExpressionContext> aContext)
    : _expressionTree(std::move(aExpressionTree)),
      _context(aContext ? std::move(aContext) : std::make_shared<ExpressionContext>()) {}

bool LogicExpression::GetResult() const {
    return _expressionTree && _expressionTree->GetResult();
}

std::shared_ptr<ExpressionVariable> LogicExpression::Item(const std::string& aVarName) const {
    return _context->Item(aVarName);
}

}  // namespace shark
