#include "fishes/FishSandbox.h"

#include <cmath>
#include <numbers>

#include "core/GameColors.h"
#include "fishes/GameFishes.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Graphics.h"

namespace shark {

SHARK_REGISTER_COMPONENT(FishSandbox, "FishSandbox")

void FishSandbox::Start() {
    // The screen flow picks a theme when a level starts; the sandbox has no levels, so it picks one.
    GameColors::New();
    // The sea colour normally comes from the player shark's mask over a white camera; there is no shark
    // here, so the camera shows the sea colour itself.
    const glm::vec4 sea = GameColors::Background();
    Graphics::MainCamera().SetBackgroundColor(glm::vec4(sea.r, sea.g, sea.b, 1.0f));
    int total = 0;
    bool hasTarget = false;
    for (int i = 0; i < Schools; ++i) {
        // Homes on a ring around the origin, one spawn group each, as spawn points make them.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(Schools);
        const float r = Spacing * (i % 2 == 0 ? 1.0f : 0.6f);
        total += GameFishes::SpawnAt(r * std::cos(a), r * std::sin(a), 40.0f, i + 2, FishPerSchool, hasTarget);
    }
    Log::Info(Str("[fishes] sandbox: ", Schools, " schools, ", total, " fish"));
    LateUpdate();
}

void FishSandbox::LateUpdate() {
    _time += Time::DeltaTime();
    const float a = 2.0f * std::numbers::pi_v<float> * _time / CameraPeriod;
    Graphics::MainCamera().SetPosition({CameraRadius * std::cos(a), CameraHeight, CameraRadius * std::sin(a)});
}

}  // namespace shark
