#pragma once
// Scenes by name: resources/Scenes/<name>.json (a file with several root objects, see
// resources/README.md). Loading a scene replaces every root object of the current scene except those
// kept across loads (Object::DontDestroyOnLoad).
//
// - LoadScene: at once. The old objects read as destroyed at once (their memory goes at the end of the
//   frame, so it is safe to call from a component's Update); the new ones are created and get Awake and
//   OnEnable right away, Start in the next Scene phase.
// - LoadSceneAsync: reads and checks the file at once, swaps the objects at the end of the next frame
//   (a request made during frame N completes in frame N + 1's end-of-frame step). Requests complete in
//   the order they were made.
// A scene that fails to load (missing, malformed) is logged and changes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shark {

class Template;

class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    // 0 while waiting, 1 when done.
    float Progress() const { return _done ? 1.0f : 0.0f; }
    // Set when the scene could not be loaded (the operation is then done at once).
    const std::string& Error() const { return _error; }
    bool Failed() const { return !_error.empty(); }
    const std::string& SceneName() const { return _scene; }

private:
    friend class SceneManager;
    std::string _scene;
    std::string _error;
    bool _done = false;
    std::int64_t _requestStep = 0;
    std::shared_ptr<const Template> _template;
};

class SceneManager {
public:
    // The scene the game starts with when the command line names none (if its file exists).
    static constexpr std::string_view StartSceneName = "Start";

    static bool SceneExists(std::string_view name);
    // False (logged) when the scene cannot be loaded; nothing changes then.
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // The last scene loaded, "" before any.
    static const std::string& ActiveSceneName() { return _active; }

    static void Reset();

private:
    friend class SceneRuntime;
    // Finishes the asynchronous loads that are due; true when a scene was replaced.
    static bool CompletePending();
    static void Replace(const std::string& name, const Template& scene);

    static inline std::string _active;
    static inline std::vector<std::shared_ptr<AsyncOperation>> _pending;
};

}  // namespace shark
