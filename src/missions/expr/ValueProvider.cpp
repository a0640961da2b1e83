/*
 * Keeps a value as a bool node or a number node and converts when it is read at the other level.
 * Each Set fills its own part and then clears the other, so the readers can simply test the parts
 * in turn.
 */
#include "missions/expr/ValueProvider.h"

#include <memory>

#include "missions/expr/LeafNodes.h"

namespace shark {

namespace {
// The game writes about twenty values before every check; reusing the held node saves an allocation.
template <typename Node, typename Slot, typename Value>
void Store(Slot& slot, Value&& value) {
    // The held node is changed in place, so whoever else holds it sees the new value too. A node
    // of another type is replaced by a new one.
    if (auto* node = dynamic_cast<Node*>(slot.get())) {
        if constexpr (std::is_same_v<Node, ConstantBool> || std::is_same_v<Node, ConstantNumber>) {
            node->SetValue(value);
        } else {
            node->SetCallback(std::forward<Value>(value));
        }
        return;
    }
    slot = std::make_shared<Node>(std::forward<Value>(value));
}
}  // namespace

double ValueProvider::GetNumber() const {
    if (_numberVal) return _numberVal->GetNumber();
    if (_boolVal) return _boolVal->GetResult() ? 1.0 : 0.0;
    return 0.0;
}

bool ValueProvider::GetResult() const {
    if (_boolVal) return _boolVal->GetResult();
    // A number of -2 reads as false, unlike in a C++ conversion to bool.
    if (_numberVal) return _numberVal->GetNumber() > 0.0;
    return false;
}

void ValueProvider::Set(bool aValue) {
    Store<ConstantBool>(_boolVal, aValue);
    _numberVal.reset();
}

void ValueProvider::Set(double aValue) {
    Store<ConstantNumber>(_numberVal, aValue);
    _boolVal.reset();
}

void ValueProvider::Set(BoolCallback aCallback) {
    Store<DelegateBool>(_boolVal, std::move(aCallback));
    _numberVal.reset();
}

void ValueProvider::Set(NumberCallback aCallback) {
    Store<DelegateNumber>(_numberVal, std::move(aCallback));
    _boolVal.reset();
}

}  // namespace shark
