/*
 * Turns a scene name into a parsed template and swaps it in for the current objects, either within
 * the call or from the end-of-frame step. Both ways end in Replace; the delayed one parks its
 * operation, template already parsed, in a pending list that CompletePending works through.
 */
#include "platform/scene/SceneManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Statics.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Template.h"

namespace shark {

namespace {
Statics::Registrar reg("SceneManager", &SceneManager::Reset);

std::string ScenePath(std::string_view name) {
    return "Scenes/" + std::string(name);
}
}  // namespace

bool SceneManager::SceneExists(std::string_view name) {
    return !name.empty() && Resources::Find(ScenePath(name), {".json"}).has_value();
}

bool SceneManager::LoadScene(std::string_view name) {
    auto t = Template::Load(ScenePath(name));
    if (!t) return false;
    Replace(std::string(name), *t.Value);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = std::string(name);
    auto t = Template::Load(ScenePath(name));
    if (!t) {
        op->_error = t.Error;
        op->_done = true;
        return op;
    }
    op->_template = std::move(t.Value);
    op->_requestStep = SceneRuntime::Step();
    _pending.push_back(op);
    return op;
}

void SceneManager::Replace(const std::string& name, const Template& scene) {
    // Must come before InstantiateAll, or the new roots would be destroyed as well. The old ones
    // are only marked and queued here; the next FlushDestroyed frees them.
    for (GameObject* root : GameObject::RootObjects())
        if (!root->KeptAcrossLoads()) Object::Destroy(root);
    InstantiateAll(scene);
    _active = name;
    Log::Info(Str("[platform] scene: loaded \"", name, "\""));
}

bool SceneManager::CompletePending() {
    bool replaced = false;
    const std::int64_t step = SceneRuntime::Step();
    // A load may request another; that one waits for its own next frame.
    auto due = std::move(_pending);
    _pending.clear();
    for (auto& op : due) {
        // A request made at step 7 is put back while the counter reads 7 and completes when it
        // reads 8.
        if (step <= op->_requestStep) {
            _pending.push_back(op);
            continue;
        }
        Replace(op->_scene, *op->_template);
        op->_template.reset();
        op->_done = true;
        replaced = true;
    }
    return replaced;
}

void SceneManager::Reset() {
    _active.clear();
    _pending.clear();
}

}  // namespace shark
