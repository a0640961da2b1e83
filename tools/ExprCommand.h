#pragma once
// `shark-tools expr`: lets designers try a mission text against chosen variable values.

#include <ostream>
#include <string>
#include <vector>

namespace shark {

// Sets each "name=value" (value "true", "false" or a number), parses `text` at the logic level (or the
// number level with `number`) and prints the result: "true" / "false", or the number in its shortest
// round-trip form. A rejected text prints the parser's message on `err` and gives 1; a malformed
// assignment gives 2 before anything is parsed.
int RunExprCommand(bool number, const std::string& text, const std::vector<std::string>& assignments,
                   std::ostream& out, std::ostream& err);

}  // namespace shark
