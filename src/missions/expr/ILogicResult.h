#pragma once
// Anything a mission text can ask "is it so?" of. Evaluation reads live values (variables, callbacks,
// the random source) every time, so results are never cached.

#include <memory>

namespace shark {

class ILogicResult {
public:
    virtual ~ILogicResult() = default;
    virtual bool GetResult() const = 0;
};

using LogicResultPtr = std::shared_ptr<ILogicResult>;

}  // namespace shark
