#pragma once
// A parsed logic text and the variables it reads. Evaluating walks the tree afresh each time.

#include <memory>
#include <string>

#include "missions/expr/ExpressionContext.h"
#include "missions/expr/ILogicResult.h"

namespace shark {

class LogicExpression {
public:
    LogicExpression(LogicResultPtr aExpressionTree, std::shared_ptr<ExpressionContext> aContext);

    bool GetResult() const;
    const std::shared_ptr<ExpressionContext>& Context() const { return _context; }
    const LogicResultPtr& ExpressionTree() const { return _expressionTree; }
    // The variable of that name in this expression's context, created when new.
    std::shared_ptr<ExpressionVariable> Item(const std::string& aVarName) const;
    std::shared_ptr<ExpressionVariable> operator[](const std::string& aVarName) const {
        return Item(aVarName);
    }

private:
    LogicResultPtr _expressionTree;
    std::shared_ptr<ExpressionContext> _context;
};

}  // namespace shark
