#pragma once
// What the screen flow asks of the menu's level track: rebuild its markers for the current mission.

namespace shark {

class ILevelTrack {
public:
    virtual ~ILevelTrack() = default;
    virtual void Generate() = 0;
};

}  // namespace shark
