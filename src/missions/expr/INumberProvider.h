#pragma once
// Anything a mission text can ask "how much?" of, as a 64-bit float.

#include <memory>

namespace shark {

class INumberProvider {
public:
    virtual ~INumberProvider() = default;
    virtual double GetNumber() const = 0;
};

using NumberProviderPtr = std::shared_ptr<INumberProvider>;

}  // namespace shark
