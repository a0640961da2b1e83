/*
 * Works out the size from the whole fish count on each call and acts only when it exceeds the
 * shark's Size, which thus doubles as the record of the last step.
 */
#include "sharks/PlayerGrowth.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenTransform.h"
#include "schools/ECSController.h"
#include "sharks/PlayerEnergy.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

namespace {

void SetFlockAvoidDistance(float distance) {
    if (ECSFlockSettings* flock = ECSController::FlockParams()) flock->avoidDistanceObstacles = distance;
}

}  // namespace

void PlayerGrowth::Reset(PlayerTargetBehaviour& s) {
    s.Size = PlayerTargetBehaviour::StartSize;
    if (GameObject* model = s.Model.Get())
        TweenTransform::Scale(model->GetTransform(), PlayerTargetBehaviour::StartSize, 0.5f);
    SetFlockAvoidDistance(PlayerTargetBehaviour::DefaultAvoidDistance);
}

void PlayerGrowth::Grow(PlayerTargetBehaviour& s, PlayerEnergy& energy) {
    const float fish = static_cast<float>(s.FishEated);
    const float lg = std::log10(2.0f * fish + 1.0f);
    // With 10 fish, lg is 1.32, floor(6.61) is 6 and r is 1.2; an eleventh fish still gives 1.2,
    // so nothing happens.
    const float r = std::min(PlayerTargetBehaviour::MaxSize, std::floor(5.0f * lg) / 5.0f);
    if (s.Size < r) {
        s.Size = r;
        _speedMod = std::min(1.3f, 1.0f + lg / 20.0f);
        if (GameObject* model = s.Model.Get())
            TweenTransform::Scale(model->GetTransform(), r, 1.0f).SetDelay(1.0f);
        // Size must already hold r here, because Grown derives HealthMax from it.
        energy.Grown(s);
        SetFlockAvoidDistance(3.0f * r + 30.0f);
    }
}

}  // namespace shark
