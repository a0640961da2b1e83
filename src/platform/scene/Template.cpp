/*
 * Turns JSON text into a Template and builds live objects from it. Parsing first flattens the
 * object tree into a node list with parents ahead of children, then looks up component types, then
 * compiles field values into appliers, so a reference can point at an object or component that
 * comes later in the file. Structural mistakes reject the file, while a bad single value is logged
 * and skipped. Instantiating walks the same node list in passes: objects and hierarchy,
 * components, then field values and links. The roots are held back until Release, which sets the
 * pose and only then lets activation run.
 */
#include "platform/scene/Template.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

namespace {
using nlohmann::json;

// JSON Pointer escaping of one key.
std::string PointerKey(const std::string& key) {
    // One pass over the input, so the "~" of an inserted escape is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

// Fills one Template from one JSON document. It is also the context that field compilation uses to
// look up paths and components, so _nodes, _roots and _children must be complete before
// CompileFields starts.
class TemplateParser : public TemplateLoadContext {
public:
    TemplateParser(Template& t, std::string file) : _t(t), _file(std::move(file)) {}

    // An "objects" key makes the document a scene with any number of roots, including none;
    // otherwise the document itself is the single root. On false, Error() says why and the
    // Template is only partly filled, so it must be dropped.
    bool Build(const json& doc) {
        if (!doc.is_object())
            return Fail("", "expected an object (one root object, or {\"objects\": [...]})");
        if (doc.contains("objects")) {
            _scene = true;
            for (const auto& [key, value] : doc.items())
                if (key != "objects") return Fail("/" + PointerKey(key), "unknown key beside \"objects\"");
            const json& objects = doc["objects"];
            if (!objects.is_array()) return Fail("/objects", "expected a list of objects");
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (!ParseNode(objects[i], -1, "/objects/" + std::to_string(i))) return false;
        } else if (!ParseNode(doc, -1, "")) {
            return false;
        }
        // The child lists serve ResolvePath and can be built only now, when no more nodes will be
        // added. Indices are pushed in ascending order, which keeps siblings in file order.
        _children.assign(_t._nodes.size(), {});
        for (std::size_t i = 0; i < _t._nodes.size(); ++i)
            if (_t._nodes[i].Parent >= 0)
                _children[static_cast<std::size_t>(_t._nodes[i].Parent)].push_back(static_cast<int>(i));
        // Types go first for the whole file, because compiling a reference may ask
        // NodeHasComponent about an object whose components come later.
        if (!ResolveTypes() || !CompileFields()) return false;
        // Said once the objects have their names, whatever order the keys came in.
        for (const Skipped& skip : _skipped)
            Log::Error(Str("[platform] template: ", _file, ": ", skip.Where, ": ", skip.Message, " (",
                           skip.Component.empty() ? "" : skip.Component + " on ", "object \"",
                           _t._nodes[static_cast<std::size_t>(skip.Node)].Name, "\"); the field is skipped"));
        return true;
    }

    // Returns a node index, or -1 when a name does not match. In a template "Body/Mouth" starts
    // below the root, whose own name is not part of the path; in a scene "Player/Body" starts with
    // the root named Player. An empty path gives the root in a template and -1 in a scene.
    int ResolvePath(std::string_view path) const override {
        if (_t._roots.empty()) return -1;
        // Templates: paths start at the root object. Scenes: the first name is a root object's.
        int current = _scene ? -1 : _t._roots.front();
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            // Empty and "." parts are stepped over, so "Body//Mouth" and "./Body/Mouth" both find
            // the same node as "Body/Mouth".
            if (name.empty() || name == ".") continue;
            const std::vector<int>& candidates =
                current < 0 ? _t._roots : _children[static_cast<std::size_t>(current)];
            int next = -1;
            for (int c : candidates) {
                // The first sibling with the name wins and there is no going back: if two siblings
                // are named "Body" and only the second has a "Mouth", "Body/Mouth" gives -1.
                if (_t._nodes[static_cast<std::size_t>(c)].Name == name) {
                    next = c;
                    break;
                }
            }
            if (next < 0) return -1;
            current = next;
        }
        return current;
    }

    // No component instances exist while parsing, so the test runs on the prototype of each
    // component type listed for the node.
    bool NodeHasComponent(int node, bool (*matches)(const Component*)) const override {
        for (const auto& entry : _t._nodes[static_cast<std::size_t>(node)].Components)
            if (matches(&entry.Type->Prototype())) return true;
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    struct PendingComponent {
        int Node;
        // Points into the document passed to Build, which must stay alive and unchanged until
        // Build returns.
        const json* Json;
        std::string Where;
    };
    struct Skipped {
        // Kept as an index because the name may not be read yet: the JSON library iterates an
        // object's keys in sorted order, so "active" is handled before "name".
        int Node;
        std::string Where;
        std::string Message;
        std::string Component;  // empty for the object's own keys
    };

    // One bad value costs that field only: the object keeps the field's default and the file still loads.
    void Skip(int node, const std::string& where, const std::string& message,
              const std::string& component = {}) {
        _skipped.push_back({node, where.empty() ? "/" : where, message, component});
    }

    // Always returns false, so a caller can record the error and leave in one statement. An empty
    // path, meaning the document itself, is shown as "/".
    bool Fail(const std::string& where, const std::string& message) {
        _error = _file + ": " + (where.empty() ? "/" : where) + ": " + message;
        return false;
    }

    // Reads n numbers into out, or records a skip and returns false. Callers read into a temporary
    // and assign on success only, which leaves the node's default untouched by a bad value.
    bool Floats(const json& j, float* out, int n, const std::string& where, int node) {
        FieldError err;
        if (field_detail::ReadFloats(j, out, n, err)) return true;
        Skip(node, where + err.Where, err.Message);
        return false;
    }

    // Appends the node and then its descendants, depth first. Each node is added before its
    // children are parsed, so a parent's index is lower than those of its children;
    // TemplateInstantiator::Build depends on that.
    bool ParseNode(const json& j, int parent, const std::string& where) {
        if (!j.is_object()) return Fail(where, "expected an object, got " + field_detail::KindOf(j));
        const int index = static_cast<int>(_t._nodes.size());
        _t._nodes.emplace_back();
        _t._nodes.back().Name = "GameObject";
        _t._nodes.back().Parent = parent;
        if (parent < 0) _t._roots.push_back(index);
        // Children are remembered here and parsed after the key loop. Parsing them adds to _nodes,
        // which can move its storage and would leave the reference n dangling in the middle of the
        // loop.
        const json* children = nullptr;
        bool hasRotation = false;
        for (const auto& [key, value] : j.items()) {
            Template::Node& n = _t._nodes[static_cast<std::size_t>(index)];
            const std::string at = where + "/" + PointerKey(key);
            if (key == "name" || key == "tag") {
                if (!value.is_string()) {
                    Skip(index, at, "expected a string, got " + field_detail::KindOf(value));
                    continue;
                }
                (key == "name" ? n.Name : n.Tag) = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) {
                    Skip(index, at, "expected true or false, got " + field_detail::KindOf(value));
                    continue;
                }
                n.Active = value.get<bool>();
            } else if (key == "layer") {
                if (!value.is_number_integer()) {
                    Skip(index, at, "expected an integer, got " + field_detail::KindOf(value));
                    continue;
                }
                n.Layer = value.get<int>();
            } else if (key == "position") {
                glm::vec3 p;
                if (Floats(value, &p[0], 3, at, index)) n.Position = p;
            } else if (key == "rotation" || key == "euler") {
                if (hasRotation) return Fail(at, "give either \"rotation\" or \"euler\", not both");
                // Set before the value is read, so giving both keys fails the file even when the
                // first one's value was skipped.
                hasRotation = true;
                if (key == "rotation") {
                    float q[4];
                    if (!Floats(value, q, 4, at, index)) continue;
                    // The file lists x, y, z, w while the glm constructor takes w first: [0, 0, 0,
                    // 1] becomes w = 1, the identity.
                    const glm::quat r(q[3], q[0], q[1], q[2]);
                    // A quaternion of almost zero length has no direction to normalize and would
                    // divide by nearly zero. Other lengths are accepted and scaled to one, so [0,
                    // 0, 0, 2] also gives the identity.
                    if (glm::length(r) < 1e-6f) {
                        Skip(index, at, "a rotation needs a non-zero quaternion");
                        continue;
                    }
                    n.Rotation = glm::normalize(r);
                } else {
                    glm::vec3 e;
                    if (Floats(value, &e[0], 3, at, index)) n.Rotation = Transform::EulerToQuat(e);
                }
            } else if (key == "scale") {
                glm::vec3 scale;
                // A single number means uniform scale: 2 becomes (2, 2, 2).
                if (value.is_number()) {
                    n.Scale = glm::vec3(value.get<float>());
                } else if (Floats(value, &scale[0], 3, at, index)) {
                    n.Scale = scale;
                }
            } else if (key == "components") {
                if (!value.is_array()) return Fail(at, "expected a list of components");
                for (std::size_t i = 0; i < value.size(); ++i)
                    _components.push_back({index, &value[i], at + "/" + std::to_string(i)});
            } else if (key == "children") {
                if (!value.is_array()) return Fail(at, "expected a list of objects");
                children = &value;
            } else {
                return Fail(at, "unknown key \"" + key + "\"");
            }
        }
        if (children)
            for (std::size_t i = 0; i < children->size(); ++i)
                if (!ParseNode((*children)[i], index, where + "/children/" + std::to_string(i))) return false;
        return true;
    }

    // Adds exactly one entry per pending component, in _components order, or fails the whole file.
    // CompileFields relies on this pairing.
    bool ResolveTypes() {
        for (const PendingComponent& p : _components) {
            const json& j = *p.Json;
            if (!j.is_object())
                return Fail(p.Where, "expected a component object, got " + field_detail::KindOf(j));
            // The presence test must come first, since indexing a const JSON object with a missing
            // key is undefined.
            if (!j.contains("type") || !j["type"].is_string())
                return Fail(p.Where + "/type", "every component needs a \"type\" name");
            const std::string name = j["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(name);
            if (!type) return Fail(p.Where + "/type", "unknown component type \"" + name + "\"");
            Template::ComponentEntry entry;
            entry.Type = type;
            if (j.contains("enabled")) {
                if (!j["enabled"].is_boolean()) return Fail(p.Where + "/enabled", "expected true or false");
                entry.Enabled = j["enabled"].get<bool>();
            }
            _t._nodes[static_cast<std::size_t>(p.Node)].Components.push_back(std::move(entry));
        }
        return true;
    }

    bool CompileFields() {
        // For each node, the position of its next component entry. If the pending components
        // belong to nodes 0, 0, 1, they pair with entry 0 and entry 1 of node 0, then entry 0 of
        // node 1.
        std::vector<std::size_t> next(_t._nodes.size(), 0);
        for (const PendingComponent& p : _components) {
            Template::ComponentEntry& entry = _t._nodes[static_cast<std::size_t>(p.Node)]
                                                  .Components[next[static_cast<std::size_t>(p.Node)]++];
            for (const auto& [key, value] : p.Json->items()) {
                if (key == "type" || key == "enabled") continue;
                const std::string at = p.Where + "/" + PointerKey(key);
                const FieldInfo* field = entry.Type->FindField(key);
                if (!field) return Fail(at, "unknown field \"" + key + "\" of " + entry.Type->Name);
                FieldError err;
                FieldApplier apply = field->Compile(value, *this, err);
                // An empty applier means the value was unusable, so nothing is stored and a copy
                // keeps the component's own default. A reference that found no object still yields
                // an applier and is only reported through err.Unresolved below.
                if (!apply) {
                    Skip(p.Node, at + err.Where, err.Message, entry.Type->Name);
                    continue;
                }
                for (const FieldError::Miss& miss : err.Unresolved)
                    Log::Warning(Str("[platform] template: ", _file, ": ", at, miss.Where, ": ", miss.Message,
                                     " (", entry.Type->Name, " on \"",
                                     _t._nodes[static_cast<std::size_t>(p.Node)].Name,
                                     "\"); the reference stays empty"));
                entry.Fields.push_back(std::move(apply));
            }
        }
        return true;
    }

    Template& _t;
    std::string _file;
    std::string _error;
    bool _scene = false;
    std::vector<PendingComponent> _components;
    std::vector<Skipped> _skipped;
    std::vector<std::vector<int>> _children;
};

// Returns either a template or an error text, and does not log that error itself; Load does.
// Skipped fields and unresolved references are logged during parsing, even if the file then fails.
TemplateResult Template::Parse(std::string_view text, std::string file) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return {nullptr, Str(file, ": malformed JSON at byte ", e.byte, ": ", e.what())};
    }
    auto t = std::make_shared<Template>();
    // Copied here because the next statement moves file into the parser.
    t->_file = file;
    TemplateParser parser(*t, std::move(file));
    if (!parser.Build(doc)) return {nullptr, parser.Error()};
    return {std::move(t), {}};
}

// The three ways to fail (not found, unreadable, rejected by Parse) all end in result.Error, so
// the single log call at the end reports each failure once.
TemplateResult Template::Load(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    TemplateResult result;
    auto found = Resources::Find(path, {".json"});
    if (!found) {
        result.Error = file + ": no such file in " + Resources::Root().string();
    } else if (auto text = ReadFile(*found)) {
        result = Parse(*text, file);
    } else {
        result.Error = file + ": cannot be read";
    }
    if (!result) Log::Error("[platform] template: " + result.Error);
    return result;
}

const std::string& Template::Name() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return _roots.empty() ? none : _nodes[static_cast<std::size_t>(_roots.front())].Name;
}

// Builds a copy while its roots are held inactive, so that no callback sees a half-made copy.
class TemplateInstantiator : public TemplateLinks {
public:
    explicit TemplateInstantiator(const Template& t) : _t(t) {}

    // Maps a node index to its object in this copy, which is how appliers link references inside
    // the copy. During the field pass every node already has its object.
    GameObject* Object(int node) const override { return _made[static_cast<std::size_t>(node)]; }

    void Build() {
        _made.reserve(_t._nodes.size());
        for (const Template::Node& n : _t._nodes) {
            GameObject* o = SceneRuntime::Adopt(std::unique_ptr<GameObject>(new GameObject(n.Name)));
            o->_activeSelf = n.Active;
            o->_tag = n.Tag;
            o->_layer = n.Layer;
            Transform& tr = *o->_transform;
            tr._localPosition = n.Position;
            tr._localRotation = n.Rotation;
            tr._localScale = n.Scale;
            if (n.Parent >= 0) {
                // The parent is already in _made because nodes are stored parents first. Both
                // directions of the link are set by hand, and the node's pose is taken as local to
                // that parent.
                Transform& p = _made[static_cast<std::size_t>(n.Parent)]->GetTransform();
                tr._parent = &p;
                p._children.push_back(&tr);
            } else {
                // Only roots carry the hold; Release lifts it one root at a time.
                o->_building = true;
            }
            _made.push_back(o);
        }
        // Components are attached for all nodes before any field is applied, so a reference can
        // link to a component of a later node.
        for (std::size_t i = 0; i < _t._nodes.size(); ++i) {
            for (const auto& entry : _t._nodes[i].Components) {
                auto c = entry.Type->Create();
                c->_enabled = entry.Enabled;
                _made[i]->Attach(std::move(c));
            }
        }
        for (std::size_t i = 0; i < _t._nodes.size(); ++i) {
            const auto& entries = _t._nodes[i].Components;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                // Entry k sits at k + 1 because components were attached in entry order behind the
                // Transform: the first listed component is _components[1].
                Component& c = *_made[i]->_components[k + 1];  // [0] is the Transform
                for (const FieldApplier& apply : entries[k].Fields) apply(c, *this);
            }
        }
    }

    // Puts a root in place and lets the activation callbacks run.
    void Release(int root, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
        GameObject* o = _made[static_cast<std::size_t>(root)];
        Transform& tr = o->GetTransform();
        // With a null or destroyed parent the root stays at the scene root. Linking comes before
        // the pose, because the position and rotation are in world space and their local values
        // depend on the parent.
        if (parent && parent->IsAlive()) {
            tr._parent = parent;
            parent->_children.push_back(&tr);
        }
        if (position) tr.SetPosition(*position);
        if (rotation) tr.SetRotation(*rotation);
        // The hold must be lifted before RefreshActive, and both come after the pose, so
        // activation callbacks see the object in its final place.
        o->_building = false;
        SceneRuntime::RefreshActive(*o);
    }

private:
    const Template& _t;
    std::vector<GameObject*> _made;
};

// Exactly one root is required, so a scene file with an empty "objects" list is refused as well as
// one with several.
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (t.Roots().size() != 1) {
        Log::Error(Str("[platform] template: ", t.File(), " has ", t.Roots().size(),
                       " root objects; instantiate it as a scene"));
        return nullptr;
    }
    TemplateInstantiator copy(t);
    copy.Build();
    copy.Release(t.Roots().front(), parent, &position, &rotation);
    return copy.Object(t.Roots().front());
}

// Null pose pointers make Release leave the local position and rotation that Build copied from the
// template.
GameObject* Instantiate(const Template& t, Transform* parent) {
    if (t.Roots().size() != 1) {
        Log::Error(Str("[platform] template: ", t.File(), " has ", t.Roots().size(),
                       " root objects; instantiate it as a scene"));
        return nullptr;
    }
    TemplateInstantiator copy(t);
    copy.Build();
    copy.Release(t.Roots().front(), parent, nullptr, nullptr);
    return copy.Object(t.Roots().front());
}

std::vector<GameObject*> InstantiateAll(const Template& t) {
    TemplateInstantiator copy(t);
    copy.Build();
    std::vector<GameObject*> roots;
    for (int r : t.Roots()) roots.push_back(copy.Object(r));
    // Releasing starts only after every root is built and linked, so a callback of the first root
    // can already reach objects under the later ones, which are still held. Destroyed objects stay
    // in memory until the deferred destruction runs, which lets the filter below still ask them
    // IsAlive.
    for (int r : t.Roots()) copy.Release(r, nullptr, nullptr, nullptr);
    // Activation callbacks may have destroyed some already.
    std::erase_if(roots, [](GameObject* o) { return !o->IsAlive(); });
    return roots;
}

}  // namespace shark
