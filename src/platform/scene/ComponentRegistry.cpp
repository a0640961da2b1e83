/*
 * Holds the table of component types by name and by C++ type, and the JSON readers that field
 * loading shares. Register in the header builds a ComponentType and passes it to Add; after that,
 * Find and Create work from the name, and NameOf goes from a type back to its name. The readers
 * report failure by returning false, and the callers turn that into a load error.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cstdio>
#include <map>

#include "platform/Log.h"

namespace shark {

namespace {
// Function-local so that registrations from other translation units' static initialisers are safe.
struct Registry {
    // The transparent comparison lets Find search by string_view without building a string. Each
    // type sits behind its own pointer, so its address stays put as others are added.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> ByName;
    std::map<std::type_index, std::string> NameByType;
};
Registry& Types() {
    static Registry r;
    return r;
}
const std::string& NoName() {
    static const std::string none;
    return none;
}
}  // namespace

namespace field_detail {

// The results carry their article because callers append them to "expected ..., got ".
std::string KindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        default:
            return "an unknown value";
    }
}

// Demands exactly n elements. On failure `out` may be partly written, so callers must discard it;
// a bad third element sets Where to "/2".
bool ReadFloats(const nlohmann::json& j, float* out, int n, FieldError& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        err.Message = "expected a list of " + std::to_string(n) + " numbers, got " +
                      (j.is_array() ? "a list of " + std::to_string(j.size()) : KindOf(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            err.Where = "/" + std::to_string(i);
            err.Message = "expected a number, got " + KindOf(j[i]);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadColour(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha stays 255 when the text has only six digits.
    unsigned v[4] = {0, 0, 0, 255};
    // Two digits per channel after the '#': 7 characters give i = 0 to 2, 9 characters give 0 to
    // 3.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char ch = text[1 + i * 2 + k];
            unsigned d;
            if (ch >= '0' && ch <= '9')
                d = static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                d = static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                d = static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
            // The first digit ends up as the high one: "80" gives 8, then 8 * 16 + 0 = 128, which
            // becomes about 0.502 after the division.
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.0f;
    return true;
}

}  // namespace field_detail

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const FieldInfo& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

// The instance is cached in a mutable member, so a const type can still create it. It belongs to
// no GameObject, so methods that reach for one must not be called on it.
const Component& ComponentType::Prototype() const {
    if (!_prototype) _prototype = Create();
    return *_prototype;
}

bool ComponentRegistry::Add(ComponentType type) {
    Registry& r = Types();
    auto it = r.ByName.find(type.Name);
    // The same name is accepted again only for the same C++ type.
    if (it != r.ByName.end() && it->second->Type != type.Type) {
        Log::Error(Str("[platform] scene: component name \"", type.Name, "\" is taken by another type"));
        return false;
    }
    // Loaded templates point at the registered type: a second registration of the same type keeps it.
    if (it != r.ByName.end()) return true;
    // Done before the move below empties `type`. A type registered under a second name is found
    // under both, but NameOf then returns the later one.
    r.NameByType[type.Type] = type.Name;
    auto name = type.Name;
    r.ByName[name] = std::make_unique<ComponentType>(std::move(type));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = Types().ByName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

// Null for an unknown name; otherwise the caller owns a new component that is not yet attached.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    return t ? t->Create() : nullptr;
}

const std::string& ComponentRegistry::NameOf(const std::type_info& type) {
    auto& m = Types().NameByType;
    auto it = m.find(std::type_index(type));
    // NameOf returns a reference, so the empty result has to be a string that outlives the call.
    return it == m.end() ? NoName() : it->second;
}

// The names come out sorted, since the map keeps its keys in order.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : Types().ByName) out.push_back(name);
    return out;
}

}  // namespace shark
