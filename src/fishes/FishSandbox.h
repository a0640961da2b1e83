#pragma once
// Until the game's screens exist, the game scene shows this: a few spawn-point-sized schools around the
// origin under a slowly circling camera, so a run (and a screenshot) shows fish schooling.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class FishSandbox : public Component {
public:
    int Schools = 6;
    int FishPerSchool = 300;
    float Spacing = 90.0f;       // between school homes
    float CameraHeight = 160.0f;  // the view is 1.25 x this tall
    float CameraRadius = 40.0f;   // of the camera's slow circle
    float CameraPeriod = 60.0f;   // seconds per circle

    void Start() override;
    void LateUpdate() override;

    static void Describe(ComponentFields<FishSandbox>& f) {
        f.Add("Schools", &FishSandbox::Schools)
            .Add("FishPerSchool", &FishSandbox::FishPerSchool)
            .Add("Spacing", &FishSandbox::Spacing)
            .Add("CameraHeight", &FishSandbox::CameraHeight)
            .Add("CameraRadius", &FishSandbox::CameraRadius)
            .Add("CameraPeriod", &FishSandbox::CameraPeriod);
    }

private:
    float _time = 0.0f;
};

}  // namespace shark
