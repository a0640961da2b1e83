#pragma once
// PlayerCameraRise: the camera over the player's shark rises as the shark eats, so a bigger shark sees
// more of the sea: CameraBaseHeight plus floor(10 × fish^0.2), at most MaxCameraRise more, reached after
// a second and with a two-second delay (the model grows first). The rise is also the level's
// GameOptions::CameraSize, which the screens and the fish world read.

namespace shark {

class PlayerCamera;

class PlayerCameraRise {
public:
    // Back to the base height over a second (a new level or a revive).
    void Reset(PlayerCamera* camera);
    // One frame: the next rise, when the fish eaten reach it.
    void Rise(PlayerCamera* camera, int fishEated);

    float Height() const { return _sizeCameraY; }

private:
    float _sizeCameraY = 0.0f;
};

}  // namespace shark
