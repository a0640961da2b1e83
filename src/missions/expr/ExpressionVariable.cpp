/*
 * Only stores the name; the value handling is inherited from ValueProvider.
 */
#include "missions/expr/ExpressionVariable.h"

namespace shark {

ExpressionVariable::ExpressionVariable(std::string aName) : _name(std::move(aName)) {}

}  // namespace shark
