/*
 * Turns the count of fish eaten into a camera rise and keeps the highest one reached. The rise is
 * stored and published in GameOptions even when there is no camera to move.
 */
#include "sharks/PlayerCameraRise.h"

#include <algorithm>
#include <cmath>

#include "core/GameOptions.h"
#include "platform/tween/TweenTransform.h"
#include "sharks/PlayerCamera.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

void PlayerCameraRise::Reset(PlayerCamera* camera) {
    _sizeCameraY = 0.0f;
    GameOptions::CameraSize = 0.0f;
    if (camera)
        TweenTransform::LocalMove(camera->GetTransform(),
                                  {0.0f, PlayerTargetBehaviour::CameraBaseHeight, 0.0f}, 1.0f);
}

void PlayerCameraRise::Rise(PlayerCamera* camera, int fishEated) {
    const float fish = static_cast<float>(fishEated);
    const float c = std::min(PlayerTargetBehaviour::MaxCameraRise, std::floor(10.0f * std::pow(fish, 0.2f)));
    // Below the cap, 100 fish give floor(25.1) = 25 and 110 still give 25, so the strict test
    // starts no second tween.
    if (_sizeCameraY < c) {
        _sizeCameraY = c;
        if (camera)
            TweenTransform::LocalMove(camera->GetTransform(),
                                      {0.0f, PlayerTargetBehaviour::CameraBaseHeight + c, 0.0f}, 1.0f)
                .SetDelay(2.0f);
        GameOptions::CameraSize = c;
    }
}

}  // namespace shark
