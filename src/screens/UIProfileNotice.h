#pragma once
// UIProfileNotice: the menu's line that tells the player their progress will not be saved. It shows
// `Message` in its Text while the profile cannot be saved (a read-only folder, a full disk: the store
// loaded what it could and writes nothing more) and leaves the Text empty otherwise. The store may
// stop saving in the middle of a run, so the state is read every frame (one virtual call).

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class Text;

class UIProfileNotice : public Component {
public:
    std::string Message = "PROGRESS WILL NOT BE SAVED";

    static void Describe(ComponentFields<UIProfileNotice>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Text> _text;
    bool _shown = false;
};

}  // namespace shark
