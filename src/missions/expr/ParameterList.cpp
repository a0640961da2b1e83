/*
 * Keeps argument nodes in call order and evaluates one only when its index is read.
 */
#include "missions/expr/ParameterList.h"

namespace shark {

ParameterList::ParameterList(NumberProviderPtr aInput) {
    Add(std::move(aInput));
}

double ParameterList::GetNumber() const {
    return Item(0);
}

double ParameterList::Item(int aIndex) const {
    if (!Exists(aIndex)) return 0.0;
    const NumberProviderPtr& input = _inputs[static_cast<std::size_t>(aIndex)];
    return input ? input->GetNumber() : 0.0;
}

bool ParameterList::Exists(int aIndex) const {
    return aIndex >= 0 && aIndex < Count();
}

void ParameterList::Add(NumberProviderPtr aInput) {
    // A null node still takes a position and reads as 0, so the indexes of later arguments do not
    // shift.
    _inputs.push_back(std::move(aInput));
}

}  // namespace shark
