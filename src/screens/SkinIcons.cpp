#include "screens/SkinIcons.h"

#include "platform/Log.h"

namespace shark {

std::string SkinIcons::Sprite(const std::string& atlasPath, const std::string& skin) {
    if (!_loaded || atlasPath != _path) {
        _loaded = true;
        _path = atlasPath;
        if (!_path.empty()) _atlas = UiAtlas::Load(_path);
    }
    const std::string sprite = skin + "_icon";
    // Without a table (tests, a missing file) the name is all the renderer needs.
    if (_atlas.Empty() || _atlas.Find(sprite)) return sprite;
    Log::Warning("[skins] no picture \"" + sprite + "\" in " + _path + "; showing " + Fallback);
    return Fallback;
}

}  // namespace shark
