#pragma once
// A parsed number text and the variables it reads. Evaluating walks the tree afresh each time.

#include <memory>
#include <string>

#include "missions/expr/ExpressionContext.h"
#include "missions/expr/INumberProvider.h"

namespace shark {

class NumberExpression {
public:
    NumberExpression(NumberProviderPtr aExpressionTree, std::shared_ptr<ExpressionContext> aContext);

    double GetNumber() const;
    const std::shared_ptr<ExpressionContext>& Context() const { return _context; }
    const NumberProviderPtr& ExpressionTree() const { return _expressionTree; }
    // The variable of that name in this expression's context, created when new.
    std::shared_ptr<ExpressionVariable> Item(const std::string& aVarName) const;
    std::shared_ptr<ExpressionVariable> operator[](const std::string& aVarName) const {
        return Item(aVarName);
    }

private:
    NumberProviderPtr _expressionTree;
    std::shared_ptr<ExpressionContext> _context;
};

}  // namespace shark
