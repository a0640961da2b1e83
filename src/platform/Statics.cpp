#include "platform/Statics.h"

#include <vector>

namespace shark {

namespace {
struct Entry {
    const char* Name;
    Statics::ResetFn Reset;
};

// Function-local so registration from other translation units' static initialisers is safe.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void Statics::Register(const char* name, ResetFn reset) { Entries().push_back({name, reset}); }

void Statics::ResetAll() {
    for (const Entry& e : Entries()) e.Reset();
}

std::string Statics::Names() {
    std::string out;
    for (const Entry& e : Entries()) {
        if (!out.empty()) out += ", ";
        out += e.Name;
    }
    return out;
}

}  // namespace shark
