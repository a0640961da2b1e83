/*
 * Checks on each update whether the preferences store still saves, and rewrites one Text when the
 * answer changes.
 */
#include "screens/UIProfileNotice.h"

#include "platform/Preferences.h"
#include "platform/ui/Text.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIProfileNotice, "UIProfileNotice")

void UIProfileNotice::Describe(ComponentFields<UIProfileNotice>& f) {
    f.Add("Message", &UIProfileNotice::Message);
}

void UIProfileNotice::Awake() {
    _text = Ref<Text>(GetComponent<Text>());
    // The empty text matches _shown starting as false, so a store that cannot save counts as a
    // change on the first Update.
    if (_text) _text->SetText("");
}

void UIProfileNotice::Update() {
    const bool show = !Preferences::Store().Saves();
    if (show == _shown || !_text) return;
    _shown = show;
    _text->SetText(show ? Message : "");
}

}  // namespace shark
