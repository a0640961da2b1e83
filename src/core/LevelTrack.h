#pragma once
// What the screen flow asks of the menu's level track: rebuild its markers for the current mission.

namespace shark {

class ILevelTrack {
public:
    virtual ~ILevelTrack() = default;
    virtual void Generate() = 0;
};

// What the HUD asks of its level bar (and of any gauge that starts each level afresh): reset for a new
// level. The HUD finds it on the bar's object, so screens need not know the missions' types.
class ILevelBar {
public:
    virtual ~ILevelBar() = default;
    virtual void Reset() = 0;
};

}  // namespace shark
