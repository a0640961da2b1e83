#pragma once
// A named value slot. One object exists per name per context and every tree that mentions the name
// holds that object, so setting it changes every later evaluation without parsing again.

#include <string>

#include "missions/expr/ValueProvider.h"

namespace shark {

class ExpressionVariable : public ValueProvider {
public:
    explicit ExpressionVariable(std::string aName);
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

}  // namespace shark
