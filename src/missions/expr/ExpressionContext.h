#pragma once
// The variables of a family of expressions, by exact (case-sensitive) name: 'Fish' and 'fish' are two
// variables. A new context holds the constants e, pi, r2d and d2r as ordinary, overwritable variables.

#include <memory>
#include <string>
#include <unordered_map>

#include "missions/expr/ExpressionVariable.h"

namespace shark {

class ExpressionContext {
public:
    explicit ExpressionContext(bool aAddDefaultConstants = true);
    virtual ~ExpressionContext() = default;

    // The variable, or none when the name was never used.
    virtual std::shared_ptr<ExpressionVariable> FindVariable(const std::string& aVarName) const;
    // The variable, created unset (0 / false) when the name is new.
    virtual std::shared_ptr<ExpressionVariable> GetVariable(const std::string& aVarName);
    virtual std::shared_ptr<ExpressionVariable> Item(const std::string& aVarName);
    std::shared_ptr<ExpressionVariable> operator[](const std::string& aVarName) { return Item(aVarName); }

    void AddMathConstants();

    const std::unordered_map<std::string, std::shared_ptr<ExpressionVariable>>& Variables() const {
        return _variables;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<ExpressionVariable>> _variables;
};

}  // namespace shark
