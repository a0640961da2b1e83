#pragma once
// Component types by name, and their fields, for templates and scenes loaded from JSON.
//
// A component type registers its name and fields once:
//
//   class Hunter : public Component {
//   public:
//       float Speed = 1.0f;
//       Ref<Transform> Mouth;
//       std::vector<glm::vec3> Waypoints;
//       static void Describe(ComponentFields<Hunter>& f) {
//           f.Add("Speed", &Hunter::Speed).Add("Mouth", &Hunter::Mouth).Add("Waypoints", &Hunter::Waypoints);
//       }
//   };
//   SHARK_REGISTER_COMPONENT(Hunter, "Hunter")   // in Hunter.cpp: the name it has in JSON
//   RegisterComponent<Hunter>();                 // in the folder's list, SharksComponents.cpp
//
// Field kinds: bool; integers and enums (JSON integers); float, double; std::string; glm::vec2, vec3,
// vec4 ([x, y, z, w]; a vec4 also reads "#RRGGBB" or "#RRGGBBAA" as a colour); glm::quat ([x, y, z, w]);
// Ref<GameObject>, Ref<Transform> and Ref<AnyComponent> (a path inside the same file, null for none; a
// path that names no object leaves the reference empty and is logged); AudioClipPtr (a sound's resource
// path, "Sounds/tap", loaded through Audio::LoadClip's cache; null for none);
// std::vector of any of these (a JSON array).
//
// The macro registers nothing by itself: it defines RegisterComponent<Type>(), and each folder keeps
// one list (Register<Folder>Components() in <Folder>Components.cpp) that calls it for every component
// of the folder. The program's start-up and the test fixtures that load scenes call the lists they
// need. A static initialiser would sit in an object file that nothing references, which a static
// library drops unless it is linked whole; the list references every component's file instead, and a
// list that names a type without the macro does not link. scripts/check-components (CTest
// components.listed) fails when a type with the macro is missing from its folder's list.
//
// Registrations are program metadata, like the vtables they point to: Statics::ResetAll leaves them,
// and calling a list again changes nothing.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Audio.h"
#include "platform/scene/GameObject.h"

namespace shark {

// What a field's loader may ask about the file being loaded.
class TemplateLoadContext {
public:
    virtual ~TemplateLoadContext() = default;
    // Index of the object at the path (relative to the file's root), or -1.
    virtual int ResolvePath(std::string_view path) const = 0;
    // Whether the object at `node` has a component for which `matches` holds.
    virtual bool NodeHasComponent(int node, bool (*matches)(const Component*)) const = 0;
};

// The objects of one fresh copy, by the file's object index.
class TemplateLinks {
public:
    virtual ~TemplateLinks() = default;
    virtual GameObject* Object(int node) const = 0;
};

// Fills one value of a fresh copy.
template <typename V>
using ValueApplier = std::function<void(V&, const TemplateLinks&)>;
using FieldApplier = std::function<void(Component&, const TemplateLinks&)>;

// A load failure inside a field: message and the JSON path below the field ("/2" for a list element).
// Unresolved holds the references that name no object in the file: not failures, the load goes on with
// those references empty (one renamed object should not take the whole scene down), and the loader
// logs each of them.
struct FieldError {
    struct Miss {
        std::string Where;
        std::string Message;
    };
    std::string Where;
    std::string Message;
    std::vector<Miss> Unresolved;
};

namespace field_detail {

template <typename V>
struct IsRef : std::false_type {};
template <typename U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <typename V>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

std::string KindOf(const nlohmann::json& j);
bool ReadFloats(const nlohmann::json& j, float* out, int n, FieldError& err);
bool ReadColour(const std::string& text, glm::vec4& out);

template <typename U>
bool MatchesTarget(const Component* c) {
    return dynamic_cast<const U*>(c) != nullptr;
}

template <typename V>
ValueApplier<V> Compile(const nlohmann::json& j, const TemplateLoadContext& ctx, FieldError& err) {
    auto fail = [&](std::string message) -> ValueApplier<V> {
        err.Message = std::move(message);
        return {};
    };
    if constexpr (IsRef<V>::value) {
        using U = typename IsRef<V>::Target;
        if (j.is_null()) return [](V& out, const TemplateLinks&) { out.Reset(); };
        if (!j.is_string()) return fail("expected a reference path (string) or null, got " + KindOf(j));
        const std::string path = j.get<std::string>();
        const int node = ctx.ResolvePath(path);
        if (node < 0) {
            err.Unresolved.push_back({"", "no object at reference path \"" + path + "\""});
            return [](V& out, const TemplateLinks&) { out.Reset(); };
        }
        if constexpr (std::is_same_v<U, GameObject>) {
            return [node](V& out, const TemplateLinks& links) { out = Ref<GameObject>(links.Object(node)); };
        } else if constexpr (std::is_same_v<U, Transform>) {
            return [node](V& out, const TemplateLinks& links) {
                out = Ref<Transform>(&links.Object(node)->GetTransform());
            };
        } else {
            if (!ctx.NodeHasComponent(node, &MatchesTarget<U>))
                return fail("the object at \"" + path + "\" has no component of the field's type");
            return [node](V& out, const TemplateLinks& links) {
                out = Ref<U>(links.Object(node)->template GetComponent<U>());
            };
        }
    } else if constexpr (std::is_same_v<V, AudioClipPtr>) {
        if (j.is_null()) return [](V& out, const TemplateLinks&) { out.reset(); };
        if (!j.is_string()) return fail("expected a sound path (string) or null, got " + KindOf(j));
        // Loaded when a copy is made, not when the file is read: the clip cache may have been reset in
        // between, and a cached clip costs one lookup.
        return [path = j.get<std::string>()](V& out, const TemplateLinks&) { out = Audio::LoadClip(path); };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        if (!j.is_array()) return fail("expected a list, got " + KindOf(j));
        std::vector<ValueApplier<E>> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldError inner;
            auto a = Compile<E>(j[i], ctx, inner);
            if (!a) {
                err.Where = "/" + std::to_string(i) + inner.Where;
                err.Message = inner.Message;
                return {};
            }
            for (auto& miss : inner.Unresolved)
                err.Unresolved.push_back({"/" + std::to_string(i) + miss.Where, std::move(miss.Message)});
            items.push_back(std::move(a));
        }
        return [items = std::move(items)](V& out, const TemplateLinks& links) {
            out.clear();
            out.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) items[i](out[i], links);
        };
    } else {
        V value{};
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) return fail("expected true or false, got " + KindOf(j));
            value = j.get<bool>();
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            using I = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>,
                                                  std::type_identity<V>>::type;
            if (!j.is_number_integer()) return fail("expected an integer, got " + KindOf(j));
            const auto wide = j.get<std::int64_t>();
            const bool fits =
                j.is_number_unsigned()
                    ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                    : (wide >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                       (wide < 0 || static_cast<std::uint64_t>(wide) <=
                                        static_cast<std::uint64_t>(std::numeric_limits<I>::max())));
            if (!fits) return fail("integer out of range: " + j.dump());
            value = static_cast<V>(static_cast<I>(wide));
        } else if constexpr (std::is_floating_point_v<V> || requires { typename V::LoadsAsNumber; }) {
            if (!j.is_number()) return fail("expected a number, got " + KindOf(j));
            value = j.get<V>();
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!j.is_string()) return fail("expected a string, got " + KindOf(j));
            value = j.get<std::string>();
        } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3>) {
            if (!ReadFloats(j, &value[0], V::length(), err)) return {};
        } else if constexpr (std::is_same_v<V, glm::vec4>) {
            if (j.is_string()) {
                if (!ReadColour(j.get<std::string>(), value))
                    return fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            } else if (!ReadFloats(j, &value[0], 4, err)) {
                return {};
            }
        } else if constexpr (std::is_same_v<V, glm::quat>) {
            float q[4];
            if (!ReadFloats(j, q, 4, err)) return {};
            value = glm::quat(q[3], q[0], q[1], q[2]);
            if (glm::length(value) < 1e-6f) return fail("a rotation needs a non-zero quaternion");
            value = glm::normalize(value);
        } else {
            static_assert(sizeof(V) == 0, "this field type cannot be loaded from JSON");
        }
        return [value](V& out, const TemplateLinks&) { out = value; };
    }
}

}  // namespace field_detail

struct FieldInfo {
    std::string Name;
    // Checks and converts a JSON value once, at load time; an empty result means an error (in err).
    std::function<FieldApplier(const nlohmann::json&, const TemplateLoadContext&, FieldError&)> Compile;
};

template <typename T>
class ComponentFields {
public:
    explicit ComponentFields(std::vector<FieldInfo>& fields) : _fields(fields) {}

    template <typename V>
    ComponentFields& Add(std::string name, V T::*member) {
        _fields.push_back({std::move(name),
                           [member](const nlohmann::json& j, const TemplateLoadContext& ctx,
                                    FieldError& err) -> FieldApplier {
                               auto apply = field_detail::Compile<V>(j, ctx, err);
                               if (!apply) return {};
                               return [member, apply = std::move(apply)](Component& c,
                                                                         const TemplateLinks& links) {
                                   apply(static_cast<T&>(c).*member, links);
                               };
                           }});
        return *this;
    }

private:
    std::vector<FieldInfo>& _fields;
};

struct ComponentType {
    std::string Name;
    std::type_index Type = typeid(void);
    std::unique_ptr<Component> (*Create)() = nullptr;
    std::vector<FieldInfo> Fields;

    const FieldInfo* FindField(std::string_view name) const;
    // One unattached instance, made on first use, for checking what a reference may point to.
    const Component& Prototype() const;

private:
    mutable std::unique_ptr<Component> _prototype;
};

class ComponentRegistry {
public:
    // Registers T under `name` with the fields its static Describe(ComponentFields<T>&) adds (if any).
    // Registering the same type again replaces its entry; a name taken by another type is refused.
    template <typename T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        ComponentType type;
        type.Name = std::move(name);
        type.Type = typeid(T);
        type.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        ComponentFields<T> fields(type.Fields);
        if constexpr (requires { T::Describe(fields); }) T::Describe(fields);
        return Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static std::unique_ptr<Component> Create(std::string_view name);
    // The registered name of a component's dynamic type, or "".
    static const std::string& NameOf(const std::type_info& type);
    static std::vector<std::string> Names();

private:
    static bool Add(ComponentType type);
};

// Registers T under the name given by its SHARK_REGISTER_COMPONENT; defined by that macro only.
template <typename T>
void RegisterComponent();

// Gives a component type its JSON name; place it in the type's .cpp, in namespace shark or at global
// scope (see the note above). Clang counts the qualified name inside namespace shark as redundant.
#if defined(__clang__)
#define SHARK_REGISTRATION_QUALIFIED_BEGIN \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wextra-qualification\"")
#define SHARK_REGISTRATION_QUALIFIED_END _Pragma("clang diagnostic pop")
#else
#define SHARK_REGISTRATION_QUALIFIED_BEGIN
#define SHARK_REGISTRATION_QUALIFIED_END
#endif
#define SHARK_REGISTER_COMPONENT(Type, Name)              \
    SHARK_REGISTRATION_QUALIFIED_BEGIN                    \
    template <>                                           \
    void ::shark::RegisterComponent<Type>() {             \
        ::shark::ComponentRegistry::Register<Type>(Name); \
    }                                                     \
    SHARK_REGISTRATION_QUALIFIED_END

}  // namespace shark
