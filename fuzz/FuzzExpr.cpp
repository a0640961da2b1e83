// Any text must either give an evaluable tree or raise ParseException, at either level. Anything else
// (another exception, a crash, a sanitizer report, a hang) is a fault.
//
// The first byte picks the level and the values of the variables the text may name, so one corpus
// covers both entry points and both truth values of a comparison.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "missions/expr/Parser.h"
#include "platform/Log.h"

using namespace shark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;

    const std::uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    Parser parser;
    auto context = parser.ExpressionContext();
    const double fish = static_cast<double>(mode >> 1);
    context->Item("fish")->Set(fish);
    context->Item("sharks")->Set(static_cast<double>(mode & 7));
    context->Item("notshark")->Set((mode & 2) != 0);

    try {
        if (mode & 1) {
            volatile double value = parser.ParseNumber(text).GetNumber();
            (void)value;
        } else {
            volatile bool value = parser.Parse(text).GetResult();
            (void)value;
        }
    } catch (const ParseException&) {
        // The one accepted way to refuse a text.
    }
    return 0;
}
