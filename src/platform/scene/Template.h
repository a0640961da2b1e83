#pragma once
// Object templates and scene files: a JSON hierarchy (see resources/README.md) parsed once into a
// Template that makes fresh copies cheaply. Field values are checked and converted at load time; a copy
// only creates the objects and components, copies the values in and links the references, which point
// into the copy itself.
//
// Loading is all or nothing: an unknown component type or field, malformed JSON, a value of the wrong
// kind or a reference to an object without the field's component gives an error naming the file and
// the JSON path, and no template. A reference whose path names no object is the one exception: it is
// logged once, with the file and the JSON path, and the copy's field stays empty, so a scene that lost
// one object still loads (the components skip a missing optional reference anyway).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace shark {

class Template;

struct TemplateResult {
    std::shared_ptr<const Template> Value;
    std::string Error;  // "<file>: <JSON path>: <what is wrong>" when Value is empty
    explicit operator bool() const { return Value != nullptr; }
};

class Template {
public:
    struct ComponentEntry {
        const ComponentType* Type = nullptr;
        bool Enabled = true;
        std::vector<FieldApplier> Fields;
    };
    struct Node {
        std::string Name;
        bool Active = true;
        std::string Tag;
        int Layer = 0;
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Scale{1.0f};
        int Parent = -1;  // index into Nodes; -1 for a root
        std::vector<ComponentEntry> Components;
    };

    // The template at a resources path without extension: "Prefab/Hunter" reads
    // resources/Prefab/Hunter.json. Each call reads and parses the file (a cache sits above this); a
    // failure is logged once.
    static TemplateResult Load(std::string_view path);
    // The same from text; `file` names it in errors.
    static TemplateResult Parse(std::string_view text, std::string file);

    const std::string& File() const { return _file; }
    // Objects parents first (depth first, in file order).
    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::vector<int>& Roots() const { return _roots; }
    // The name of the first root object.
    const std::string& Name() const;

private:
    friend class TemplateParser;
    friend class TemplateInstantiator;
    std::string _file;
    std::vector<Node> _nodes;
    std::vector<int> _roots;
};

// A copy of a single-root template placed at the world position and rotation, under `parent` (null:
// the scene root). Returns the copy's root; null (logged) when the template has several roots.
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// A copy that keeps the template's own pose (as its local pose under `parent`).
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Copies every root of the file (a scene) at the scene root, keeping their poses.
std::vector<GameObject*> InstantiateAll(const Template& t);

}  // namespace shark
