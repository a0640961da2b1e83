#pragma once
// Shared by the scene tests: a frame runner that raises the app's phases like a headless frame, and a
// probe component that records its lifecycle calls as "<frame>:<label>.<call>".

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/App.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

namespace shark::test {

// One headless frame (no drawing).
inline void RunFrames(int n = 1) {
    for (int i = 0; i < n; ++i) App::RunFrame();
}

// The fixtures' components (Mover, Marker, Probe), by the names the fixture files use.
void RegisterTestComponents();

inline void UseFixtures() {
    Resources::SetRoot(SHARK_SCENE_FIXTURES);
    RegisterTestComponents();
}

std::vector<std::string>& Calls();

class Probe : public Component {
public:
    std::string Label = "P";
    std::function<void(Probe&)> OnUpdateDo;
    std::function<void(Probe&)> OnAwakeDo;

protected:
    void Awake() override {
        Note("Awake");
        if (OnAwakeDo) OnAwakeDo(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (OnUpdateDo) OnUpdateDo(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        Calls().push_back(std::to_string(Time::FrameCount()) + ":" + Label + "." + what);
    }
};

// Registered for the fixtures: every field kind.
class Mover : public Component {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0.0f;
    std::string Title;
    glm::vec3 Offset{0.0f};
    glm::vec4 Colour{0.0f};
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> Steps;
    std::vector<glm::vec3> Waypoints;
    Ref<GameObject> Self;
    Ref<Transform> Target;
    Ref<Mover> Partner;
    std::vector<Ref<Transform>> Points;
    // What Awake saw: the copy is complete before any callback.
    float SpeedAtAwake = -1.0f;
    bool TargetSetAtAwake = false;

    static void Describe(ComponentFields<Mover>& f);

protected:
    void Awake() override {
        SpeedAtAwake = Speed;
        TargetSetAtAwake = static_cast<bool>(Target);
    }
};

// A second registered type, with no fields.
class Marker : public Component {};

}  // namespace shark::test
