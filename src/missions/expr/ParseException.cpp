/*
 * Keeps its own copy of the text beside the one behind what().
 */
#include "missions/expr/ParseException.h"

namespace shark {

ParseException::ParseException(const std::string& aMessage)
    : std::runtime_error(aMessage), _message(aMessage) {}

}  // namespace shark
