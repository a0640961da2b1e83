#include "missions/expr/CompareNodes.h"

namespace shark {

CompareStatement::CompareStatement(NumberProviderPtr aOp1, NumberProviderPtr aOp2)
    : _op1(std::move(aOp1)), _op2(std::move(aOp2)) {}

bool CompareStatement::GetResult() const {
    // An empty side of a hand-built tree reads as 0, like an unset value.
    const double a = _op1 ? _op1->GetNumber() : 0.0;
    const double b = _op2 ? _op2->GetNumber() : 0.0;
    return Compare(a, b);
}

}  // namespace shark
