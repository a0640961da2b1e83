#pragma once
// A plug-in that may claim the text of a braced command ('{...}') and supply the value behind it.
// Plug-ins are asked in registration order; the first that returns true wins.

#include <memory>
#include <string>

namespace shark {

class Parser;
class ValueProvider;

class ICommandParser {
public:
    virtual ~ICommandParser() = default;
    virtual bool Parse(Parser& aParser, const std::string& aCommand,
                       std::shared_ptr<ValueProvider>& aResult) = 0;
};

}  // namespace shark
