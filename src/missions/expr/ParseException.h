#pragma once
// The one exception of the game: a mission text the expression language cannot read. Nothing inside
// the language catches it, so a caller of Parser::Parse / ParseNumber sees it with its exact message.

#include <stdexcept>
#include <string>

namespace shark {

class ParseException : public std::runtime_error {
public:
    explicit ParseException(const std::string& aMessage);

    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

}  // namespace shark
