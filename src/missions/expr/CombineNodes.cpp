/*
 * Evaluates logic nodes by asking their inputs anew on every call. The and, or and xor
 * constructors filter out empty slots, which lets their loops dereference each input unchecked,
 * while CombineNot keeps its single input as given and tests it during evaluation.
 */
#include "missions/expr/CombineNodes.h"

#include <algorithm>

namespace shark {

namespace {
// A hand-built tree may hold empty slots; they are left out rather than dereferenced.
std::vector<LogicResultPtr> WithoutEmpty(std::vector<LogicResultPtr> inputs) {
    std::erase(inputs, nullptr);
    return inputs;
}
}  // namespace

CombineAnd::CombineAnd(std::vector<LogicResultPtr> aInputs) : _inputs(WithoutEmpty(std::move(aInputs))) {}

bool CombineAnd::GetResult() const {
    for (const LogicResultPtr& input : _inputs) {
        if (!input->GetResult()) return false;
    }
    // With no inputs left, and is true.
    return true;
}

CombineOr::CombineOr(std::vector<LogicResultPtr> aInputs) : _inputs(WithoutEmpty(std::move(aInputs))) {}

bool CombineOr::GetResult() const {
    for (const LogicResultPtr& input : _inputs) {
        if (input->GetResult()) return true;
    }
    // With no inputs left, or is false.
    return false;
}

CombineXor::CombineXor(std::vector<LogicResultPtr> aInputs) : _inputs(WithoutEmpty(std::move(aInputs))) {}

bool CombineXor::GetResult() const {
    bool odd = false;
    for (const LogicResultPtr& input : _inputs) {
        // Each true input flips the flag: three true inputs end at true, two at false.
        if (input->GetResult()) odd = !odd;
    }
    return odd;
}

CombineNot::CombineNot(LogicResultPtr aInput) : _input(std::move(aInput)) {}

bool CombineNot::GetResult() const {
    // An empty input counts as false, so its negation is true.
    return !(_input && _input->GetResult());
}

}  // namespace shark
