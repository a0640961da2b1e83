#pragma once
// The prompts that may reveal something in the world after a level.

#include "platform/Link.h"

namespace shark {

class IAfterLevel {
public:
    virtual ~IAfterLevel() = default;
    // Called once the level-end notification has gone out.
    virtual void OnLevelEnd() = 0;
};

using AfterLevelLink = Link<IAfterLevel>;

}  // namespace shark
