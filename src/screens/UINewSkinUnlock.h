#pragma once
// UINewSkinUnlock: the claim screen the screen flow opens instead of the menu once the new-skin bar is
// full. Each showing offers one of the special skins the player does not own yet ("croco", "dyno",
// "fang", with equal chance) as a picture ("<skin>_icon" of the UI atlas). Claim plays the rewarded
// video "unlock_new_skin" and, with the reward earned, makes the skin owned and worn; Skip goes to the
// menu through the "post_level" interstitial. Either way the bar starts again from 0: the progress is
// spent on the offer, not on the video.
//
// Claim takes taps only while a rewarded video is ready; the screen looks again every frame, so a
// video that becomes ready while the player reads (the one before it was just watched) can still be
// claimed.

#include <string>

#include "core/IScreen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "screens/SkinIcons.h"

namespace shark {

class Button;
class Image;

class UINewSkinUnlock : public Component, public IScreen {
public:
    static constexpr const char* AdsType = "unlock_new_skin";

    Ref<Image> Skin;
    Ref<Button> Skip, Claim;
    // Resource path of the atlas that holds the skin pictures.
    std::string Sprites = "Atlas/UI";

    static void Describe(ComponentFields<UINewSkinUnlock>& f);

    void Show() override;
    void OnSkip();
    void OnClaim();

    // The skin offered by this showing ("" when every special skin is owned).
    const std::string& CurrentSkin() const { return _currentSkin; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Spends the progress, puts the mission panel back and gives the tap its feel.
    void Close();
    void UpdateClaim();

    SkinIcons _icons;
    std::string _currentSkin;
    // Set by the first of Skip or Claim; a second tap during the fade-out does nothing.
    bool _closing = false;
};

}  // namespace shark
