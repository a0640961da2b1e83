/*
 * Asks the wrapped node on every read; a null node gives false or 0.
 */
#include "missions/expr/ConversionNodes.h"

namespace shark {

bool NumberToBool::GetResult() const {
    return _val && _val->GetNumber() > 0.0;
}

double BoolToNumber::GetNumber() const {
    return _val && _val->GetResult() ? 1.0 : 0.0;
}

}  // namespace shark
