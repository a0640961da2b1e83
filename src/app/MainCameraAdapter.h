#pragma once
// Lets the game core's colour themes set the background of the main camera without the core knowing
// about rendering. It joins a game seam to the engine's camera, so it lives with the game's set-up,
// which installs it: the engine layer includes no game header.

#include "core/MainCameraLink.h"
#include "platform/render/CameraRig.h"

namespace shark {

class MainCameraAdapter : public IMainCamera {
public:
    explicit MainCameraAdapter(CameraRig& camera) : _camera(camera) {}
    void SetBackgroundColor(const glm::vec4& color) override;
    void SetPostEffect(bool on, const glm::vec4& vignette) override;
    void SetColorGrade(const glm::vec4& grade) override;

    // Installs an adapter for Graphics::MainCamera() as the core's main camera.
    static void Install();

private:
    CameraRig& _camera;
};

}  // namespace shark
