/*
 * Evaluates a number tree on demand, giving 0 when there is none; the constructor swaps a null
 * context for a fresh one, which keeps the dereference in Item valid.
 */
#include "missions/expr/NumberExpression.h"

namespace shark {

NumberExpression::NumberExpression(NumberProviderPtr aExpressionTree,
                                   std::shared_ptr<ExpressionContext> aContext)
    : _expressionTree(std::move(aExpressionTree)),
      _context(aContext ? std::move(aContext) : std::make_shared<ExpressionContext>()) {}

double NumberExpression::GetNumber() const {
    return _expressionTree ? _expressionTree->GetNumber() : 0.0;
}

std::shared_ptr<ExpressionVariable> NumberExpression::Item(const std::string& aVarName) const {
    return _context->Item(aVarName);
}

}  // namespace shark
