/*
 * Computes arithmetic by reading the input nodes at each evaluation. Sums and products have null
 * inputs removed when they are built, so their loops dereference freely, while the other nodes go
 * through Read, which takes null as 0.
 */
#include "missions/expr/OperationNodes.h"

#include <cmath>

namespace shark {

namespace {
double Read(const NumberProviderPtr& input) {
    return input ? input->GetNumber() : 0.0;
}

// Nested nodes of the same kind were flattened when they were built, so one level is enough.
template <typename Same>
std::vector<NumberProviderPtr> Flatten(const std::vector<NumberProviderPtr>& inputs) {
    std::vector<NumberProviderPtr> flat;
    flat.reserve(inputs.size());
    for (const NumberProviderPtr& input : inputs) {
        if (!input) continue;
        // Splicing keeps the input order but changes the grouping: a + (b + c) is added as (a + b)
        // + c, which can round differently.
        if (const auto* same = dynamic_cast<const Same*>(input.get())) {
            flat.insert(flat.end(), same->Inputs().begin(), same->Inputs().end());
        } else {
            flat.push_back(input);
        }
    }
    return flat;
}
}  // namespace

OperationAdd::OperationAdd(const std::vector<NumberProviderPtr>& aInputs)
    : _inputs(Flatten<OperationAdd>(aInputs)) {}

double OperationAdd::GetNumber() const {
    double sum = 0.0;
    for (const NumberProviderPtr& input : _inputs) sum += input->GetNumber();
    return sum;
}

double OperationNegate::GetNumber() const {
    return -Read(_input);
}

OperationProduct::OperationProduct(const std::vector<NumberProviderPtr>& aInputs)
    : _inputs(Flatten<OperationProduct>(aInputs)) {}

double OperationProduct::GetNumber() const {
    // Starting at 1 makes a product without inputs 1, as an empty sum is 0.
    double product = 1.0;
    for (const NumberProviderPtr& input : _inputs) product *= input->GetNumber();
    return product;
}

double OperationReciprocal::GetNumber() const {
    return 1.0 / Read(_input);
}

OperationPower::OperationPower(NumberProviderPtr aValue, NumberProviderPtr aPower)
    : _value(std::move(aValue)), _power(std::move(aPower)) {}

double OperationPower::GetNumber() const {
    // Read in its own statement so that the base is evaluated before the power, which matters when
    // callbacks have side effects.
    const double value = Read(_value);
    return std::pow(value, Read(_power));
}

}  // namespace shark
