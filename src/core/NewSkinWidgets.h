#pragma once
// The new-skin widgets as the screen flow reaches them: the percentage bar towards a free special skin
// and the try-out bubble live with the screens, so Main, which makes them from their templates, sets
// them up through these interfaces (found with GetComponent on the made object).

namespace shark {

class INewUnlockBar {
public:
    virtual ~INewUnlockBar() = default;
    // Refresh from the profile every frame (the menu's bar), or only when shown (the end screen's,
    // whose step is animated).
    virtual void SetAutoUpdate(bool on) = 0;
    // Back to a plain transform under its parent, at (x, y) of its anchors.
    virtual void SetPosition(float x, float y) = 0;
};

class ITrySkinBubble {
public:
    virtual ~ITrySkinBubble() = default;
    // A random place over the menu, where its drift starts.
    virtual void SetRandomPosition() = 0;
};

}  // namespace shark
