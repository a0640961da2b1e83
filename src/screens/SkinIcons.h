#pragma once
// The picture of a skin for the new-skin screens: the sprite "<skin>_icon" of a UI atlas (art/ui draws
// one per skin). A skin the atlas lacks shows the plain shark's picture, with one log line, rather
// than an empty frame.

#include <string>

#include "platform/uigfx/UiAtlas.h"

namespace shark {

class SkinIcons {
public:
    static constexpr const char* Fallback = "shark_icon";

    // The atlas at `atlasPath` is read at the first call and again only when the path changes.
    std::string Sprite(const std::string& atlasPath, const std::string& skin);

private:
    std::string _path;
    UiAtlas _atlas;
    bool _loaded = false;
};

}  // namespace shark
