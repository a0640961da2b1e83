#pragma once
// The reveal-after-a-level wrapper, as the core reaches it: the component lives with the screens, so
// the core adds it by its registered name and sets its level through this interface.

namespace shark {

class IShowAfterMission {
public:
    // The registered component name of the wrapper.
    static constexpr const char* ComponentName = "UIShowAfter";

    virtual ~IShowAfterMission() = default;
    // The element shows once the mission index is above `mission`.
    virtual void SetShowAfterMission(int mission) = 0;
};

}  // namespace shark
