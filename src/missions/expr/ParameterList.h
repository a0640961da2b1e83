#pragma once
// The arguments of a function call ('max(3, 7)'), also what '3, 7' alone reads as. Arguments are
// evaluated only when read, and again at every read; reading past the end gives 0, which is how
// functions with missing arguments behave ('max(3)' is max(3, 0)).

#include <cstddef>
#include <vector>

#include "missions/expr/INumberProvider.h"

namespace shark {

class ParameterList : public INumberProvider {
public:
    ParameterList() = default;
    explicit ParameterList(NumberProviderPtr aInput);

    // The first argument, or 0 when there is none.
    double GetNumber() const override;

    // Argument aIndex evaluated now, or 0 when aIndex is outside the list.
    double Item(int aIndex) const;
    double operator[](int aIndex) const { return Item(aIndex); }
    bool Exists(int aIndex) const;
    int Count() const { return static_cast<int>(_inputs.size()); }

    void Add(NumberProviderPtr aInput);
    const std::vector<NumberProviderPtr>& Inputs() const { return _inputs; }

private:
    std::vector<NumberProviderPtr> _inputs;
};

}  // namespace shark
